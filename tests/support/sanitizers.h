#pragma once
// Whether the tests run under AddressSanitizer, whose shadow memory takes terabytes of address
// space: tests that cap the address space of a process cannot run there.

namespace vantrel::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool under_address_sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool under_address_sanitizer = true;
#else
inline constexpr bool under_address_sanitizer = false;
#endif
#else
inline constexpr bool under_address_sanitizer = false;
#endif

} // namespace vantrel::testing
