#include "testsupport.h"

class Test_cli : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

FORMKERN_TEST_MAIN(Test_cli)
#include "tst_cli.moc"
