#pragma once

/*  Every primitive exists once per processor level, all compiled into one build: each
    variant carries its level's instruction set as a function attribute, so no source
    file needs special compiler flags and the dispatch picks among them at run time.

    The level prefixes of the 64-bit build are m7_ (SSE2 only: it also serves processors
    below the SSE3 level), u8_ (SSSE3), y8_ (SSE4.1) and e9_ (AVX); the 32-bit build names
    the same levels w7_, v8_, p8_ and g9_.
*/

#if defined(__x86_64__)
 #define VELMORA_SSE2_NAME(name)  m7_##name
 #define VELMORA_SSSE3_NAME(name) u8_##name
 #define VELMORA_SSE41_NAME(name) y8_##name
 #define VELMORA_AVX_NAME(name)   e9_##name
#elif defined(__i386__)
 #define VELMORA_SSE2_NAME(name)  w7_##name
 #define VELMORA_SSSE3_NAME(name) v8_##name
 #define VELMORA_SSE41_NAME(name) p8_##name
 #define VELMORA_AVX_NAME(name)   g9_##name
#else
 #error "The signal primitives are written for x86 processors"
#endif

#define VELMORA_TARGET_SSE2  __attribute__ ((target ("sse2")))
#define VELMORA_TARGET_SSSE3 __attribute__ ((target ("ssse3")))
#define VELMORA_TARGET_SSE41 __attribute__ ((target ("sse4.1")))
#define VELMORA_TARGET_AVX   __attribute__ ((target ("avx")))

/** Shared kernel bodies are inlined into each level's function, so that each copy is
    compiled for that level's instruction set. */
#define VELMORA_ALWAYS_INLINE inline __attribute__ ((always_inline))
