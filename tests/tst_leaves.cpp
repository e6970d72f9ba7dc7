#include "testsupport.h"

class Test_leaves : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

FORMKERN_TEST_MAIN(Test_leaves)
#include "tst_leaves.moc"
