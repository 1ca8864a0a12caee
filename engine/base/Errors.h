#pragma once
// Error kinds the game reports by throwing. Each carries the exact message text callers
// and tests compare against.
#include <stdexcept>
#include <string>

namespace hb {

class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// An argument was out of its allowed range; `paramName` names the argument.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const std::string& message, std::string paramName = {})
        : std::invalid_argument(message), m_ParamName(std::move(paramName)) {}
    const std::string& ParamName() const { return m_ParamName; }

private:
    std::string m_ParamName;
};

class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(std::string paramName)
        : ArgumentError("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
};

class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class IndexOutOfRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

}  // namespace hb
