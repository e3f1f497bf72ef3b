// ZKEffect: the host's plug-in interface, a table of 26 operations with a default body each, and
// the base part of every instance record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/abi.h"
#include "host/callback.h"
#include "host/pin_record.h"

struct PinInfo;

// Bit 0 of the destructor's flags word: free the instance's memory.
inline constexpr std::uint32_t DESTROY_FREE_MEMORY = 0x1;

class ZKEffect {
 public:
  ZKEffect(HostCallback callback, std::int32_t context, std::int32_t param);
  ZKEffect(const ZKEffect&) = delete;
  ZKEffect& operator=(const ZKEffect&) = delete;

  // The virtual operations below are declared in slot order; the table is exactly these 26
  // entries. Slot 0 is the destructor; it is not a C++ destructor, which would take two entries.
  // The hooks' meaning is the host's (host/unknown_meanings.h).

  // Slot 0. Ends the instance: its table becomes ZKEffect's again, and with
  // DESTROY_FREE_MEMORY set its memory is freed. Returns the instance pointer.
  virtual ZKEffect* ZK_THISCALL destroy(std::uint32_t flags);
  virtual void ZK_STDCALL getName(char* name);  // 1
  virtual void ZK_STDCALL reset();              // 2
  virtual std::int32_t ZK_STDCALL process(std::int32_t unread1, PinRecord** outputs,
                                          std::int32_t unread2);                             // 3
  virtual void ZK_STDCALL hook4();                                                           // 4
  virtual bool ZK_STDCALL getPinName(std::int32_t unread, std::int32_t side, char* buffer);  // 5
  virtual std::int32_t ZK_STDCALL sendCode129();                                             // 6
  virtual std::int32_t ZK_STDCALL sendCode130();                                             // 7
  virtual std::int32_t ZK_STDCALL forwardCode2(std::int32_t a, std::int32_t b);              // 8
  virtual std::int32_t ZK_STDCALL forwardCode3(std::int32_t a, std::int32_t b);              // 9
  virtual void ZK_STDCALL setProperty(std::int32_t id, void* value, std::int32_t unread);    // 10
  virtual std::int32_t ZK_STDCALL getProperty(std::int32_t id, void* destination);           // 11
  virtual std::int32_t ZK_STDCALL getPinInfo(std::int32_t unread, std::int32_t side,
                                             PinInfo* info);  // 12
  virtual std::int32_t ZK_STDCALL hook13();                   // 13
  virtual std::int32_t ZK_STDCALL hook14(std::int32_t);       // 14
  virtual std::int32_t ZK_STDCALL hook15(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                         std::int32_t, std::int32_t, std::int32_t);  // 15
  virtual std::int32_t ZK_STDCALL hook16(std::int32_t, std::int32_t);                // 16
  virtual void ZK_STDCALL hook17();                                                  // 17
  virtual void ZK_STDCALL hook18();                                                  // 18
  virtual void ZK_STDCALL setSampleRate(std::int32_t rate, std::int32_t side);       // 19
  virtual void ZK_STDCALL setBufferLength(std::int32_t length, std::int32_t side);   // 20
  virtual void ZK_STDCALL hook21(std::int32_t, std::int32_t, std::int32_t);          // 21
  virtual std::int32_t ZK_STDCALL requestPinType(std::int32_t side, std::int32_t unread,
                                                 PinRecord* proposal);  // 22
  virtual std::int32_t ZK_STDCALL hook23(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                         std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                         std::int32_t, std::int32_t, std::int32_t);  // 23
  virtual std::int32_t ZK_STDCALL stepProperty(std::int32_t selector1, std::int32_t selector2,
                                               std::int32_t id, double* value);  // 24
  virtual void ZK_STDCALL declareProperties();                                   // 25

  // Calls the host with the callback as it stands now.
  std::int32_t callHost(std::int32_t code, std::int32_t p1, std::intptr_t p2);

  // Base part of the instance record, laid out as the host sees it (offsets for the 32-bit build
  // are asserted in zk_effect.cpp). All but hostCallback mean something to the host alone:
  // host/unknown_meanings.h lists what is known of them.
  HostCallback hostCallback;
  std::uint8_t hostReserved[12];
  std::uint8_t baseFlag;
  std::int32_t hostContext;
  std::int32_t baseWordA;
  std::int32_t baseWordB;
  std::int32_t hostParam;
  std::int32_t baseWordC;

 protected:
  ~ZKEffect() = default;

 private:
  // The base part as destroy finds it, handed to the object that takes the instance's place
  // (the twelve reserved bytes stay the host's, neither read nor written).
  struct BaseFields {
    HostCallback hostCallback;
    std::uint8_t baseFlag;
    std::int32_t hostContext;
    std::int32_t baseWordA;
    std::int32_t baseWordB;
    std::int32_t hostParam;
    std::int32_t baseWordC;
  };
  // The ended instance: ZKEffect's table, the base fields with the values they had.
  explicit ZKEffect(const BaseFields& kept);
};
