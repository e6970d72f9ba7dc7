#include "testsupport.h"

class Test_exml : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

FORMKERN_TEST_MAIN(Test_exml)
#include "tst_exml.moc"
