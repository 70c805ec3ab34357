#pragma once
#include <cstdint>
#include <exception>
#include <string>

#include "korvantis/Config.h"
#include "korvantis/Error.h"

namespace Korvantis {

// The one failure class of the core. It carries where the failure was raised, the build
// of the library that raised it, a message and a code.
class KORVANTIS_API Exception : public std::exception {
public:
    Exception(int32_t line, const char* fileName, const char* funcName, const char* buildDate,
              const char* buildTime, const char* errMsg, Error err);
    // Core failures: the build date and time are the core library's.
    Exception(int32_t line, const char* fileName, const char* funcName, const char* errMsg, Error err);

    const char* what() const noexcept override;  // the full message

    Error GetError() const noexcept { return error_; }
    const char* GetErrorMessage() const noexcept { return message_.c_str(); }
    const char* GetFullErrorMessage() const noexcept { return fullMessage_.c_str(); }
    const char* GetFileName() const noexcept { return file_.c_str(); }
    const char* GetFunctionName() const noexcept { return function_.c_str(); }
    const char* GetBuildDate() const noexcept { return buildDate_.c_str(); }
    const char* GetBuildTime() const noexcept { return buildTime_.c_str(); }
    int32_t GetLineNumber() const noexcept { return line_; }

private:
    int32_t line_;
    std::string file_;
    std::string function_;
    std::string buildDate_;
    std::string buildTime_;
    std::string message_;
    std::string fullMessage_;
    Error error_;
};

// Build date ("Jul 10 2018") and time ("16:08:49") of the core library.
KORVANTIS_API const char* CoreBuildDate() noexcept;
KORVANTIS_API const char* CoreBuildTime() noexcept;

}  // namespace Korvantis

// Raises a core failure naming the raising place.
#define KORV_THROW(code, message) \
    throw ::Korvantis::Exception(__LINE__, __FILE_NAME__, __func__, std::string(message).c_str(), (code))
