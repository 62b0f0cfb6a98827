#!/bin/sh
# A stand-in for the suite's helper "Pingora", which asks the web site to
# process the files just uploaded: its parameter line is appended as one
# line to $PINGORA_PROVA_ARGOMENTI (when set) and, when it is an address,
# called once by GET; it ends with 0 whatever the answer.
if [ -n "$PINGORA_PROVA_ARGOMENTI" ]; then echo "$*" >> "$PINGORA_PROVA_ARGOMENTI"; fi
case "$1" in
  http://*|https://*) curl -s -o /dev/null --max-time 10 "$1" ;;
esac
exit 0
