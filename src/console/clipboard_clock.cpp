// The clipboard as plain text, and the date and time of the system clock.
#include <cstring>
#include <string>

#include "console/console.h"
#include "host/clock.h"
#include "host/window.h"

namespace console {

void CopyToClipboard(std::string_view text) {
  // The text is zero-terminated for every caller: nothing after a 0 counts.
  const std::size_t end = text.find('\0');
  host::SetClipboardText(end == std::string_view::npos ? text : text.substr(0, end));
}

void PasteFromClipboard(char* buffer, std::uint32_t capacity) {
  if (capacity == 0 || !buffer) return;
  std::string text;
  switch (host::GetClipboardText(text)) {
    case host::ClipboardRead::kUnavailable:
      return;
    case host::ClipboardRead::kNoText:
      buffer[0] = 0;
      return;
    case host::ClipboardRead::kText:
      break;
  }
  const std::size_t n = std::min<std::size_t>(capacity, text.size() + 1);
  std::memcpy(buffer, text.c_str(), n);
  buffer[n - 1] = 0;
}

Date ReadDate() {
  const host::LocalTime t = host::Now();
  return Date{static_cast<std::uint16_t>(t.year), static_cast<std::uint16_t>(t.month),
              static_cast<std::uint16_t>(t.day), static_cast<std::uint16_t>(t.dayOfWeek)};
}

Time ReadTime() {
  const host::LocalTime t = host::Now();
  return Time{static_cast<std::uint16_t>(t.hour), static_cast<std::uint16_t>(t.minute),
              static_cast<std::uint16_t>(t.second), static_cast<std::uint16_t>(t.millisecond / 10)};
}

}  // namespace console
