#!/usr/bin/env bash
# Builds Warf with AddressSanitizer and UndefinedBehaviorSanitizer into a
# build folder of its own and runs every test there, as scripts/test.sh does
# for build/ (private Firebird server, lock folder of this run, offscreen,
# ISC_USER=WARF_NESSUNO).
#
#   scripts/test-sanitizers.sh [BUILD_DIR] [-- CTEST_ARGS...]
#
# BUILD_DIR defaults to build-san/ beside build/ (never build/ itself: the
# instrumented objects are of another kind). Arguments after "--" go to
# ctest (e.g. "-- -R '^Dataset'"). WARF_SANITIZE_JOBS sets the build
# parallelism (default: every core); the build runs under nice, so that it
# does not starve other work on a shared machine. WARF_SANITIZE_TARGETS
# (target names, space separated) builds only those (with what they
# declare they need) instead of everything.
#
# Any memory error of the instrumented code (use after free, overflow, bad
# free, ...) or undefined behaviour (signed overflow, misaligned or null
# access, bad enum or bool, out of range shift, ...) stops the test process
# with a report on stderr, so the test fails and ctest prints the report.
# Leaks are reported at the exit of each test process; the libraries' own
# (Qt, libdbus, Firebird's client) are suppressed in scripts/sanitizers.supp
# by their own frames only.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

build_dir="$here/build-san"
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
  build_dir="$(realpath -m "$1")"
  shift
fi
if [ $# -gt 0 ] && [ "$1" = "--" ]; then shift; fi
jobs="${WARF_SANITIZE_JOBS:-$(nproc)}"

"$here/scripts/setup.sh"
cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWARF_SANITIZE=ON >/dev/null
read -r -a targets <<<"${WARF_SANITIZE_TARGETS:-}"
nice -n 10 cmake --build "$build_dir" --parallel "$jobs" ${targets[@]+--target "${targets[@]}"}

supp="$here/scripts/sanitizers.supp"
# ASan: the first error ends the process (halt_on_error) with its stack.
#   Leaks are checked at each test process's exit (detect_leaks); the
#   allocation stacks are unwound in full (fast_unwind_on_malloc=0): Qt and
#   Firebird are built without frame pointers, and the fast unwinder stops at
#   their first frame, which would leave a leak with no frame to tell whose
#   it is nor to match a suppression. That makes allocations slower (about
#   three times for a whole test process).
#   intercept_tls_get_addr=0: with GCC 12's run-time on Debian 12's glibc
#   the leak checker takes a bogus range for the dynamic thread-local block
#   of a library loaded later (Qt's platform plugin, Firebird's engine) and
#   crashes when it scans it ("Tracer caught signal 11" after the test
#   passed); without that interception it scans the static thread-local
#   storage only.
#   detect_odr_violation=1: a global defined twice is reported when the two
#   definitions differ in size. The sibling stand-ins (Azinel.so, ...) carry
#   their own copy of the framework and the tests that load them export
#   theirs, so that both share one message and modal-dialog seam: the same
#   definitions, from the same static library, twice, which the default
#   level 2 reports although nothing differs.
#   intercept_strchr=0: the run-time's own symbolizer (libbacktrace), while
#   the leak checker at exit matches a suppression, calls strrchr on a file
#   name it keeps in memory mapped where a library unloaded by the test
#   (the editors' processing library) had its globals; the interceptor
#   takes the stale shadow for a global's redzone, reports a
#   "global-buffer-overflow" and the report waits for the symbolizer's lock
#   it already holds: the test process hangs after passing. strchr,
#   strchrnul and strrchr are then not checked.
#   verify_asan_link_order, handle_segv and the rest keep their defaults:
#   every program of ours links the run-time first, and Firebird's embedded
#   engine runs under them as it is (its own memory pools are not checked).
# UBSan: the build already stops at the first report
#   (-fno-sanitize-recover); print_stacktrace shows where.
# LSan: scripts/sanitizers.supp lists the libraries' own leaks (it is read by
#   LeakSanitizer only: ASan and UBSan refuse a file with another tool's
#   kinds in it).
export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0:intercept_tls_get_addr=0:intercept_strchr=0:\
detect_odr_violation=1:halt_on_error=1:print_stacktrace=1:check_initialization_order=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

export QT_QPA_PLATFORM=offscreen
# As in scripts/test.sh: an attachment that names no user logs in as a user
# that owns nothing, so a run as root fails where a newcomer's run would.
export ISC_USER=WARF_NESSUNO

lock_dir="$(mktemp -d "${TMPDIR:-/tmp}/warf-san-lock-XXXXXX")"
export FIREBIRD_LOCK="$lock_dir"

server_dir="$(mktemp -d "${TMPDIR:-/tmp}/warf-san-fbserver-XXXXXX")"
cleanup() {
  "$here/scripts/fbserver.sh" stop "$server_dir" >/dev/null 2>&1 || true
  rm -rf "$server_dir" "$lock_dir"
}
trap cleanup EXIT
port=$(( 35000 + RANDOM % 5000 ))
# The server is Debian's own program: it runs without the sanitizer
# options (they only concern our processes).
if env -u ASAN_OPTIONS -u LSAN_OPTIONS -u UBSAN_OPTIONS \
    "$here/scripts/fbserver.sh" start "$server_dir" "$port" >"$server_dir.log" 2>&1; then
  export WARF_FBSERVER_DIR="$server_dir"
else
  echo "Server Firebird di prova non avviato: i test sul server saranno saltati." >&2
  cat "$server_dir.log" >&2 || true
fi
rm -f "$server_dir.log"

cd "$build_dir"
# Instrumented processes are slower and larger: half the cores, a longer
# timeout ("-- --parallel N" overrides the first).
par=$(( $(nproc) / 2 )); [ "$par" -ge 1 ] || par=1
ctest --output-on-failure --parallel "$par" --timeout 1200 "$@"
