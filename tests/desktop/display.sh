#!/bin/sh
# The display the desktop tests draw on, as a CTest fixture:
#   display.sh start FILE   writes the display to use into FILE: the session's own DISPLAY,
#                           else a new Xvfb server's (its pid goes to FILE.pid); "none" when no
#                           server can start, and the picture tests then skip
#   display.sh stop FILE    ends the Xvfb server that start began, if any
set -u
file=$2
case "$1" in
start)
    rm -f "$file" "$file.pid"
    if [ -n "${DISPLAY:-}" ]; then
        echo "$DISPLAY" > "$file"
        exit 0
    fi
    if ! command -v Xvfb > /dev/null 2>&1; then
        echo "display.sh: Xvfb is not installed (scripts/install-deps brings it)" >&2
        echo none > "$file"
        exit 0
    fi
    fd_file="$file.fd"
    rm -f "$fd_file"
    # -displayfd picks a free display number and writes it once the server accepts clients.
    Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3> "$fd_file" > "$file.log" 2>&1 &
    echo $! > "$file.pid"
    i=0
    while [ $i -lt 100 ]; do
        if [ -s "$fd_file" ]; then
            echo ":$(cat "$fd_file")" > "$file"
            exit 0
        fi
        if ! kill -0 "$(cat "$file.pid")" 2> /dev/null; then break; fi
        sleep 0.1
        i=$((i + 1))
    done
    echo "display.sh: Xvfb did not start; see $file.log" >&2
    kill "$(cat "$file.pid")" 2> /dev/null
    rm -f "$file.pid"
    echo none > "$file"
    ;;
stop)
    if [ -f "$file.pid" ]; then
        kill "$(cat "$file.pid")" 2> /dev/null
        rm -f "$file.pid"
    fi
    ;;
*)
    echo "usage: display.sh start|stop FILE" >&2
    exit 2
    ;;
esac
exit 0
