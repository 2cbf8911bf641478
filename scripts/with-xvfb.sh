#!/bin/bash
# Runs one command on a private Xvfb server; parallel tests each get their own
# display, chosen by the server itself (-displayfd), so they never collide.
set -u
fifo=$(mktemp -u); mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
xpid=$!
read -r -t 20 num < "$fifo"
rm -f "$fifo"
if [ -z "${num:-}" ]; then
    echo "with-xvfb: Xvfb did not start" >&2
    kill "$xpid" 2>/dev/null
    exit 1
fi
export DISPLAY=":$num"
unset QT_QPA_PLATFORM
"$@"
rc=$?
kill "$xpid" 2>/dev/null
wait "$xpid" 2>/dev/null
exit $rc
