#!/bin/sh
# usage: run-standalone.sh <app> <scratch home>
# Starts the app with a scratch home (its settings stay out of the user's), waits four
# seconds and ends it. Fails when the app has ended by itself by then.
app="$1"
home="$2"
rm -rf "$home" && mkdir -p "$home"
HOME="$home" XDG_CONFIG_HOME="$home/.config" "$app" > "$home/app.log" 2>&1 &
pid=$!
sleep 4

if kill -0 "$pid" 2> /dev/null; then
    kill "$pid"
    wait "$pid" 2> /dev/null
    echo "the app ran for four seconds"
    exit 0
fi

wait "$pid"
echo "the app ended by itself with status $?:"
cat "$home/app.log"
exit 1
