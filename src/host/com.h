// The COM stand-in: class and interface identifiers, reference-counted
// objects behind IUnknown, CoCreateInstance over the classes the host
// provides, and the delivery of an object's callbacks on the program's
// thread while it pumps window messages.
#pragma once

#include <atomic>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace host::com {

struct Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0, data3 = 0;
  std::uint8_t data4[8] = {};
  friend constexpr bool operator==(const Guid&, const Guid&) = default;
};

// "{96749377-3391-11D2-9EE3-00C04F797396}" at compile time.
consteval Guid MakeGuid(const char (&s)[39]) {
  auto hex = [&](int from, int digits) {
    std::uint32_t v = 0;
    for (int i = from; i < from + digits; ++i) {
      const char c = s[i];
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10 : throw "not a GUID";
      v = v * 16 + static_cast<std::uint32_t>(d);
    }
    return v;
  };
  Guid g;
  g.data1 = hex(1, 8);
  g.data2 = static_cast<std::uint16_t>(hex(10, 4));
  g.data3 = static_cast<std::uint16_t>(hex(15, 4));
  g.data4[0] = static_cast<std::uint8_t>(hex(20, 2));
  g.data4[1] = static_cast<std::uint8_t>(hex(22, 2));
  for (int i = 0; i < 6; ++i) g.data4[2 + i] = static_cast<std::uint8_t>(hex(25 + 2 * i, 2));
  return g;
}

using HResult = std::int32_t;
inline constexpr HResult S_OK = 0;
inline constexpr HResult S_FALSE = 1;
inline constexpr HResult E_NOTIMPL = static_cast<HResult>(0x80004001);
inline constexpr HResult E_NOINTERFACE = static_cast<HResult>(0x80004002);
inline constexpr HResult E_POINTER = static_cast<HResult>(0x80004003);
inline constexpr HResult E_FAIL = static_cast<HResult>(0x80004005);
inline constexpr HResult E_INVALIDARG = static_cast<HResult>(0x80070057);
inline constexpr HResult E_OUTOFMEMORY = static_cast<HResult>(0x8007000E);
inline constexpr HResult E_ACCESSDENIED = static_cast<HResult>(0x80070005);
inline constexpr HResult CLASS_E_NOAGGREGATION = static_cast<HResult>(0x80040110);
inline constexpr HResult REGDB_E_CLASSNOTREG = static_cast<HResult>(0x80040154);
inline constexpr HResult DISP_E_UNKNOWNNAME = static_cast<HResult>(0x80020006);
inline constexpr HResult DISP_E_MEMBERNOTFOUND = static_cast<HResult>(0x80020003);
constexpr bool Failed(HResult hr) { return hr < 0; }

// In-process server, in-process handler and local server.
inline constexpr std::uint32_t CLSCTX_ALL = 7;

inline constexpr Guid IID_IUnknown = MakeGuid("{00000000-0000-0000-C000-000000000046}");
inline constexpr Guid IID_IDispatch = MakeGuid("{00020400-0000-0000-C000-000000000046}");

class IUnknown {
 public:
  virtual HResult QueryInterface(const Guid& iid, void** out) = 0;
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;

 protected:
  ~IUnknown() = default;
};

// Late-bound access by name, as far as the voices need it: a member's
// number from its name, and setting an object-valued property by number.
using DispId = std::int32_t;
inline constexpr std::uint16_t DISPATCH_PROPERTYPUTREF = 8;
class IDispatch : public IUnknown {
 public:
  virtual HResult GetIDsOfNames(std::u16string_view name, DispId* id) = 0;
  virtual HResult Invoke(DispId id, std::uint16_t flags, IUnknown* argument) = 0;

 protected:
  ~IDispatch() = default;
};

// Creates an object of a class the host provides, asking it for `iid`.
// REGDB_E_CLASSNOTREG for a class it does not know, CLASS_E_NOAGGREGATION
// with an outer object; the class's own answer otherwise (a voice library
// that cannot be loaded answers REGDB_E_CLASSNOTREG too).
HResult CoCreateInstance(const Guid& clsid, IUnknown* outer, std::uint32_t context, const Guid& iid,
                         void** out);

// Puts a class of the program's own in front of the host's (as
// CoRegisterClassObject does): CoCreateInstance of `clsid` calls `create`
// until the class is revoked. Answers the cookie that revokes it.
using ClassFactory = HResult (*)(const Guid& iid, void** out);
std::uint32_t RegisterClassObject(const Guid& clsid, ClassFactory create);
void RevokeClassObject(std::uint32_t cookie);

// Runs call(argument) on the program's thread the next time it dispatches
// window messages; safe from any thread. This is how an object's callbacks
// reach its client, as they would in a single-threaded apartment.
using ApartmentCall = void (*)(void* argument);
void PostToApartment(ApartmentCall call, void* argument);
// Runs what was posted (DispatchMessage does, for the message it posts).
void RunApartmentCalls();
bool IsApartmentMessage(std::uint32_t message);

// The standard implementation of the first three slots for an object that
// implements the interfaces Is...: QueryInterface answers IUnknown and each
// of them (by the IID each interface names), AddRef and Release count, and
// the last Release deletes the object.
template <class First, class... Rest>
class ComObject : public First, public Rest... {
 public:
  HResult QueryInterface(const Guid& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == First::kIid) *out = static_cast<First*>(this);
    if constexpr (sizeof...(Rest) > 0)
      ((!*out && iid == Rest::kIid ? (void)(*out = static_cast<Rest*>(this)) : (void)0), ...);
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  std::uint32_t AddRef() override { return ++refs_; }
  std::uint32_t Release() override {
    const std::uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~ComObject() = default;

 private:
  std::atomic<std::uint32_t> refs_{1};
};

// Text across an interface that takes UTF-16, as the platform converts
// it: Windows-1252 and back, every byte kept (the five bytes the code page
// leaves undefined travel as the control characters of the same number).
std::u16string WideFromAnsi(std::string_view cp1252);
std::string AnsiFromWide(std::u16string_view utf16, char replacement = '?');

// Releases a reference and clears it; nothing when it is already clear.
template <class T>
void SafeRelease(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

}  // namespace host::com
