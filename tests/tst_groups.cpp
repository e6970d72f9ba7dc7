#include "testsupport.h"

class Test_groups : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

FORMKERN_TEST_MAIN(Test_groups)
#include "tst_groups.moc"
