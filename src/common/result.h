// The outcome of an operation that can fail at a boundary of the core: ok, or
// the reason for the user. Codecs throw inside themselves; what leaves an API
// is a Result (or a result struct that carries one), and it must be looked at.
#pragma once

#include <string>
#include <utility>

namespace kestrin {

class [[nodiscard]] Result {
public:
    static Result Ok() { return Result(); }
    static Result Fail(std::string reason) { return Result(std::move(reason)); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    // Why it failed, for the user; empty when it did not.
    const std::string& reason() const { return reason_; }

private:
    Result() = default;
    explicit Result(std::string reason) : failed_(true), reason_(std::move(reason)) {}
    bool failed_ = false;
    std::string reason_;
};

}  // namespace kestrin
