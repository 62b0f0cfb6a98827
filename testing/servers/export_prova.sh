#!/bin/sh
# A stand-in for the partner's stock-export program, scripted by its
# environment: its arguments are appended as one line to
# $EXPORT_PROVA_ARGOMENTI, $EXPORT_PROVA_ESITO (when set) is written as
# "ultimoEsito.txt" into $EXPORT_PROVA_CARTELLA, it waits
# $EXPORT_PROVA_ATTESA seconds (when set) and exits with
# $EXPORT_PROVA_CODICE (1000 when unset).
if [ -n "$EXPORT_PROVA_ARGOMENTI" ]; then echo "$*" >> "$EXPORT_PROVA_ARGOMENTI"; fi
if [ -n "$EXPORT_PROVA_ESITO" ] && [ -n "$EXPORT_PROVA_CARTELLA" ]; then
    printf '%s' "$EXPORT_PROVA_ESITO" > "$EXPORT_PROVA_CARTELLA/ultimoEsito.txt"
fi
if [ -n "$EXPORT_PROVA_ATTESA" ]; then sleep "$EXPORT_PROVA_ATTESA"; fi
exit "${EXPORT_PROVA_CODICE:-1000}"
