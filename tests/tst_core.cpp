#include "testsupport.h"

class Test_core : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

FORMKERN_TEST_MAIN(Test_core)
#include "tst_core.moc"
