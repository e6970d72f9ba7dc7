#include "testsupport.h"
class TestCore : public Formkern::Test::GuardedTest { Q_OBJECT private slots: void dummy() {} };
FORMKERN_TEST_MAIN(TestCore)
#include "tst_core.moc"
