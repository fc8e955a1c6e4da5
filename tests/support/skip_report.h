#pragma once

// A Qt Test program that skipped a case must not look like one that passed
// it: CTest hears the skip through the exit status 77 (the test's
// SKIP_RETURN_CODE), given when a case was skipped and none failed.

#include <QtTest>

namespace quorvel::test {

// Whether a case of this program was skipped; set only by QUORVEL_SKIP.
inline bool &CaseSkipped()
{
    static bool skipped = false;
    return skipped;
}

inline constexpr int kSkipReturnCode = 77;

// The exit status of a run with `failures`: 77 when a case was skipped and
// none failed.
inline int ExitStatusOf(int failures)
{
    return failures == 0 && CaseSkipped() ? kSkipReturnCode : failures;
}

} // namespace quorvel::test

// QSKIP, remembered for the exit status.
#define QUORVEL_SKIP(reason)                                                                       \
    do {                                                                                           \
        quorvel::test::CaseSkipped() = true;                                                       \
        QSKIP(reason);                                                                             \
    } while (false)

// QTEST_MAIN's body for an application of type `App`, exiting with 77 when
// a case was skipped and none failed.
#define QUORVEL_TEST_MAIN_WITH(App, TestObject)                                                    \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        App app(argc, argv);                                                                       \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return quorvel::test::ExitStatusOf(QTest::qExec(&test, argc, argv));                       \
    }

// QTEST_APPLESS_MAIN's body, exiting with 77 when a case was skipped and
// none failed.
#define QUORVEL_TEST_APPLESS_MAIN(TestObject)                                                      \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return quorvel::test::ExitStatusOf(QTest::qExec(&test, argc, argv));                       \
    }
