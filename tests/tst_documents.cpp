#include "testsupport.h"

class Test_documents : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

FORMKERN_TEST_MAIN(Test_documents)
#include "tst_documents.moc"
