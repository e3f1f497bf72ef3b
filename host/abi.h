// Calling conventions of the host's binary interface.
//
// On 32-bit Windows every interface operation is stdcall with the instance as the first stack
// argument, slot 0 alone is thiscall, and the exports are stdcall under plain names. Built for any
// other platform, the same interface uses that platform's own conventions.
#pragma once

#if defined(_WIN32) && defined(__i386__)
#define ZK_STDCALL __attribute__((stdcall))
#define ZK_THISCALL __attribute__((thiscall))
#define ZK_EXPORT extern "C" __declspec(dllexport)
#define ZK_WIN32_ABI 1
#else
#define ZK_STDCALL
#define ZK_THISCALL
#define ZK_EXPORT extern "C" __attribute__((visibility("default")))
#define ZK_WIN32_ABI 0
#endif
