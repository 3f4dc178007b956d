# The sanitizers' run-time settings, for every run of the sanitizer build (sourced by
# scripts/test-sanitizers.sh and scripts/fuzz.sh). Each run sets them whole, so that nothing the
# machine's environment holds changes what is checked.
#
# intercept_tls_get_addr=0: clang 14's run-time takes a thread-local block of a library loaded
# with dlopen (the raster exports, FFmpeg, the window's plug-ins) for one of glibc 2.19's whenever
# the block happens to start 16 bytes into a page, reads a made-up range in front of it, and the
# leak checker's tracer then dies at exit on it. Where the block lands depends on everything else
# the process has allocated, so the same test crashes on one machine and passes on the next.
# Leak checking stays whole without it: glibc allocates those blocks from the dynamic linker,
# whose allocations the leak checker takes as reachable and scans (use_ld_allocations).
sanitizers_common="intercept_tls_get_addr=0"
# No leak suppressions: the one block not ours, fontconfig's kept configuration, is named to the
# leak checker where the program loads it (base/kept_for_life.h).
export LSAN_OPTIONS=""
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
