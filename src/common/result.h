// The outcome of an operation that can fail at a boundary of the core: ok, or
// the reason for the user. Codecs throw inside themselves; what leaves an API
// is a Result, an Expected<T> when the operation also hands back a value, or
// a result struct that carries one; it must be looked at.
#pragma once

#include <cassert>
#include <optional>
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

// A value, or the reason there is none. A failed Result converts into it, so
// a function returning Expected<T> may `return Result::Fail(...)` or pass on
// the failure of a step it called.
template <typename T>
class [[nodiscard]] Expected {
public:
    Expected(T value) : value_(std::move(value)) {}
    Expected(Result failure) : reason_(failure.reason()) {
        assert(!failure.ok() && "an Expected is made from a failure only");
    }
    static Expected Fail(std::string reason) { return Expected(Result::Fail(std::move(reason))); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Why it failed, for the user; empty when it did not.
    const std::string& reason() const { return reason_; }
    // The outcome without the value.
    Result status() const { return ok() ? Result::Ok() : Result::Fail(reason_); }

    // The value; only when ok().
    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

private:
    std::optional<T> value_;
    std::string reason_;
};

}  // namespace kestrin
