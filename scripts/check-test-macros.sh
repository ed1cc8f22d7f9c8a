#!/usr/bin/env bash
# Fails when a test or benchmark source uses one of Qt Test's verify, compare, wait, fail or skip
# macros, and names each such line. Inside a Google Test body they record their failure in Qt
# Test's own log, which nothing reads here, and return from the function: Google Test sees a pass
# and every check after them is skipped. Use Google Test's checks instead, and wait with
# ASSERT_TRUE(QTest::qWaitFor(...)).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- \
  'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
if [ ${#files[@]} -eq 0 ]; then
  echo "check-test-macros: no test sources found" >&2
  exit 1
fi
# The macro's name followed by its opening parenthesis, outside a // comment.
pattern='^([^/]|/[^/])*\<(QVERIFY[A-Z0-9_]*|QCOMPARE[A-Z0-9_]*|QTRY_[A-Z0-9_]+|QFAIL|QSKIP|QEXPECT_FAIL)[[:space:]]*\('
if grep -nHE "$pattern" -- "${files[@]}"; then
  echo "check-test-macros: Qt Test's macros above return silently inside Google Test;" \
    "use EXPECT_*/ASSERT_* and ASSERT_TRUE(QTest::qWaitFor(...))" >&2
  exit 1
fi
echo "check-test-macros: ${#files[@]} test sources use no Qt Test verify, compare, wait, fail or skip macro"
