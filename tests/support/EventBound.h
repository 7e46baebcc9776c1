#pragma once

namespace testsupport {

// How long a test waits for an event before it reports the failure. The wait ends as soon as the
// event comes, so a passing test never waits this long; the bound is long because a machine with
// every core busy delivers late.
constexpr int EventBoundMs = 60000;

} // namespace testsupport
