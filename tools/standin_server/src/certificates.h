#pragma once

namespace standin::certificates {

// PEM texts of tests/fixtures, compiled in.
extern const char* const caPem;
extern const char* const serverPem;
extern const char* const serverKeyPem;

}  // namespace standin::certificates
