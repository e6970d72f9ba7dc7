// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The version header, the library's version and the project's agree.
#include "testsupport.h"

#include <formkern_version.h>

// The version header is usable by the preprocessor, as QT_VERSION is.
#if FORMKERN_VERSION < FORMKERN_VERSION_CHECK(0, 1, 0)
#error "FORMKERN_VERSION must not be older than the first release"
#endif

static_assert(FORMKERN_VERSION_CHECK(0, 1, 255) < FORMKERN_VERSION_CHECK(0, 2, 0), "patch below minor");
static_assert(FORMKERN_VERSION_CHECK(0, 255, 255) < FORMKERN_VERSION_CHECK(1, 0, 0), "minor below major");
static_assert(
    FORMKERN_VERSION == FORMKERN_VERSION_CHECK(FORMKERN_VERSION_MAJOR, FORMKERN_VERSION_MINOR, FORMKERN_VERSION_PATCH),
    "FORMKERN_VERSION is the check of its parts");

class Test_version : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    void headerIsTheProjectVersion();
    void libraryIsTheHeaderVersion();
};

// The header's parts and string, against the version the build was configured with.
void Test_version::headerIsTheProjectVersion()
{
    QCOMPARE(QByteArray(FORMKERN_VERSION_STR), QByteArray(FORMKERN_PROJECT_VERSION));
    const QByteArray parts = QByteArray::number(FORMKERN_VERSION_MAJOR) + '.'
        + QByteArray::number(FORMKERN_VERSION_MINOR) + '.' + QByteArray::number(FORMKERN_VERSION_PATCH);
    QCOMPARE(parts, QByteArray(FORMKERN_VERSION_STR));
}

// What the library says at run time, against what the test was compiled with.
void Test_version::libraryIsTheHeaderVersion()
{
    QCOMPARE(QByteArray(Formkern::versionString()), QByteArray(FORMKERN_VERSION_STR));
}

FORMKERN_TEST_MAIN(Test_version)
#include "tst_version.moc"
