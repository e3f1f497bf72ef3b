// The calling conventions of the host's interface, as a host spells them. On 32-bit Windows the
// slots are stdcall with the instance first, slot 0 alone is thiscall, and the exports are
// stdcall; any other build uses its platform's own convention.
#pragma once

#if defined(_WIN32) && defined(__i386__)
#define IFACE_STDCALL __attribute__((stdcall))
#define IFACE_THISCALL __attribute__((thiscall))
#define IFACE_WIN32 1
#else
#define IFACE_STDCALL
#define IFACE_THISCALL
#define IFACE_WIN32 0
#endif
