// The Braille link over BrlAPI: BRLTTY's own client library. The text goes
// as UTF-8 and BRLTTY turns it into dots with the table its user chose.
#include <brlapi.h>
#include <fcntl.h>

#include <atomic>
#include <cstdlib>
#include <vector>

#include "host/braille_link.h"
#include "host/cp1252.h"

namespace host::braille {
namespace {

// BrlAPI's own handler ends the program on any error the server reports;
// here an error only ends the connection.
std::atomic<bool> gFault{false};
void OnException(brlapi_handle_t*, int, brlapi_packetType_t, const void*, size_t) { gFault = true; }

class BrlapiLink final : public Link {
 public:
  BrlapiLink() : handle_(static_cast<brlapi_handle_t*>(std::malloc(brlapi_getHandleSize()))) {}
  ~BrlapiLink() override {
    if (!handle_) return;
    if (fd_ >= 0) {
      if (inTty_) brlapi__leaveTtyMode(handle_);
      brlapi__closeConnection(handle_);
    }
    std::free(handle_);
  }

  bool Open(bool onConsole) {
    if (!handle_) return false;
    gFault = false;
    brlapi__setExceptionHandler(handle_, OnException);
    fd_ = brlapi__openConnection(handle_, nullptr, nullptr);
    if (fd_ < 0) return false;
    fcntl(fd_, F_SETFD, FD_CLOEXEC);  // not for the programs the editor starts
    // On a text console, its own terminal, so that the display follows
    // the console switches; in a desktop, the root of the focus tree under
    // the session's terminal (WINDOWPATH or XDG_VTNR when it sets them).
    if (!(onConsole && brlapi__enterTtyMode(handle_, BRLAPI_TTY_DEFAULT, nullptr) >= 0) &&
        brlapi__enterTtyModeWithPath(handle_, nullptr, 0, nullptr) < 0)
      return false;
    inTty_ = true;
    // Every other key stays BRLTTY's.
    brlapi__ignoreAllKeys(handle_);
    constexpr brlapi_keyCode_t kCommand = BRLAPI_KEY_TYPE_CMD;
    const brlapi_range_t ranges[] = {
        {kCommand | BRLAPI_KEY_CMD_FWINLT, kCommand | BRLAPI_KEY_CMD_FWINLT},
        {kCommand | BRLAPI_KEY_CMD_FWINRT, kCommand | BRLAPI_KEY_CMD_FWINRT},
        {kCommand | BRLAPI_KEY_CMD_LNUP, kCommand | BRLAPI_KEY_CMD_LNUP},
        {kCommand | BRLAPI_KEY_CMD_LNDN, kCommand | BRLAPI_KEY_CMD_LNDN},
        {kCommand | BRLAPI_KEY_CMD_ROUTE, kCommand | BRLAPI_KEY_CMD_ROUTE | BRLAPI_KEY_CMD_ARG_MASK},
    };
    return brlapi__acceptKeyRanges(handle_, ranges, sizeof ranges / sizeof ranges[0]) == 0 &&
           !gFault;
  }

  int Descriptor() const override { return fd_; }

  int Width() override {
    unsigned int x = 0, y = 0;
    if (brlapi__getDisplaySize(handle_, &x, &y) < 0) {
      gFault = true;
      return 0;
    }
    return static_cast<int>(x);
  }

  bool Write(const Cells& cells) override {
    const std::string utf8 = Cp1252ToUtf8(cells.text);
    brlapi_writeArguments_t w = BRLAPI_WRITEARGUMENTS_INITIALIZER;
    w.regionBegin = 1;
    w.regionSize = static_cast<int>(cells.dots.size());
    w.text = utf8.c_str();
    w.textSize = static_cast<int>(utf8.size());
    w.orMask = cells.dots.data();
    w.cursor = BRLAPI_CURSOR_OFF;  // the cursor is the dots 7 and 8 of the mask
    w.charset = "UTF-8";
    return brlapi__write(handle_, &w) == 0 && !gFault;
  }

  Key ReadKey() override {
    if (gFault) return Key{KeyKind::kBroken};
    brlapi_keyCode_t code = 0;
    const int got = brlapi__readKeyWithTimeout(handle_, 0, &code);
    if (got < 0 || gFault) return Key{KeyKind::kBroken};
    if (got == 0) return Key{};
    if ((code & BRLAPI_KEY_TYPE_MASK) != BRLAPI_KEY_TYPE_CMD) return Key{KeyKind::kNone};
    const brlapi_keyCode_t command = code & (BRLAPI_KEY_CMD_BLK_MASK | BRLAPI_KEY_CMD_ARG_MASK);
    if ((command & BRLAPI_KEY_CMD_BLK_MASK) == BRLAPI_KEY_CMD_ROUTE)
      return Key{KeyKind::kRoute, static_cast<int>(command & BRLAPI_KEY_CMD_ARG_MASK)};
    switch (command) {
      case BRLAPI_KEY_CMD_FWINLT: return Key{KeyKind::kPanLeft};
      case BRLAPI_KEY_CMD_FWINRT: return Key{KeyKind::kPanRight};
      case BRLAPI_KEY_CMD_LNUP: return Key{KeyKind::kLineUp};
      case BRLAPI_KEY_CMD_LNDN: return Key{KeyKind::kLineDown};
      default: return Key{};
    }
  }

 private:
  brlapi_handle_t* handle_;
  int fd_ = -1;
  bool inTty_ = false;
};

}  // namespace

std::unique_ptr<Link> OpenLink(bool onConsole) {
  auto link = std::make_unique<BrlapiLink>();
  if (!link->Open(onConsole)) return nullptr;
  return link;
}

}  // namespace host::braille
