#!/usr/bin/env bash
# scripts/run ended by a signal (a kill, a closed terminal) ends everything it started: the
# table server, the lobby, the client and, without a display, its Xvfb server. Run with a
# display of its own and without one.
# Usage: signals_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir="$1"
build_dir="$2"
tmp="$(mktemp -d)"
xvfb_pid=""
failures=0

finish() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap finish EXIT

# Starts a program that ends with this script, however the script ends: a kill from ctest
# runs no trap.
tied() {
    setpriv --pdeathsig TERM "$@"
}

# Every process of a session, one per line: pid and command.
session_processes() {
    ps -eo sid=,pid=,args= | awk -v s="$1" '$1 == s { $1 = ""; print }'
}

# One case: start scripts/run in a session of its own, wait until the client has logged in
# to the table, send the signal to the script alone and see the whole session end.
run_case() {
    local mode="$1" signal="$2" dir="$tmp/$1-$2"
    mkdir -p "$dir/runtime"
    ln -s "$build_dir/bin" "$dir/bin"
    local env=(-u DISPLAY -u WAYLAND_DISPLAY)
    [ "$mode" = display ] && env=(DISPLAY="$display")
    env+=(QUORVANE_BUILD_DIR="$dir" QUORVANE_RUNTIME_DIR="$dir/runtime")
    tied env "${env[@]}" setsid "$source_dir/scripts/run" >"$dir/run.out" 2>&1 &
    local script=$!
    # Says why the case failed and stops what is left of its session.
    fail_case() {
        echo "FAIL $mode $signal: $1"
        echo "$2"
        failures=$((failures + 1))
        pkill -KILL -s "$script" 2>/dev/null
    }
    local logged_in=""
    for _ in $(seq 1 600); do
        if grep -q '^login ' "$dir/table.log" 2>/dev/null; then
            logged_in=1
            break
        fi
        kill -0 "$script" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$logged_in" ]; then
        fail_case "the client did not log in to the table; the run said:" "$(cat "$dir/run.out")"
        return
    fi
    sleep 1
    kill -"$signal" "$script"
    local left=""
    for _ in $(seq 1 150); do
        left="$(session_processes "$script")"
        [ -z "$left" ] && break
        sleep 0.1
    done
    if [ -n "$left" ]; then
        fail_case "still running 15 s after SIG$signal to scripts/run:" "$left"
    else
        echo "ok   $mode $signal: nothing left running"
    fi
}

# A display of the test's own, as a desktop session would have.
tied Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 1 100); do
    if [ "$(wc -l <"$tmp/display")" -ge 1 ]; then
        display=":$(tr -dc 0-9 <"$tmp/display")"
        break
    fi
    sleep 0.1
done
if [ -z "$display" ]; then
    echo "FAIL: Xvfb did not start"
    exit 1
fi

run_case display TERM
run_case display HUP
run_case headless TERM
run_case headless HUP
[ "$failures" -eq 0 ]
