#!/usr/bin/env bash
# A private Firebird 3 server on loopback, for the tests that prove the
# remote path ("127.0.0.1/PORT:/path/archivio.fdb").
#
#   scripts/fbserver.sh start DIR PORT   start a server that keeps all its state in DIR
#   scripts/fbserver.sh stop DIR         stop the server started on DIR
#   scripts/fbserver.sh status DIR       exit 0 when it runs
#
# What "start" does:
#  - installs Debian's firebird3.0-server when the server program is missing
#    (its postinst tries to start the system service; without systemd or a
#    runlevel invoke-rc.d refuses, which is harmless: that service listens on
#    port 3050 with its own lock folder and is never used here);
#  - builds DIR/root, a Firebird root folder of its own: links to every file
#    of the installed root (messages, plugins, intl, ...) except
#    firebird.conf and databases.conf, which are written there: the server
#    listens on 127.0.0.1:PORT only (RemoteBindAddress, RemoteServicePort),
#    authenticates with Srp, and uses DIR/security3.fdb as its security
#    database;
#  - DIR/security3.fdb: a copy of the package's empty security database, or,
#    when that cannot be read, one built from the package's security.sql;
#  - generates a SYSDBA password, writes it to DIR/sysdba.password (mode 600,
#    the password alone on one line) and sets it in DIR/security3.fdb through
#    an embedded attachment ("CREATE OR ALTER USER SYSDBA ... USING PLUGIN
#    Srp");
#  - runs /usr/sbin/firebird with FIREBIRD=DIR/root, FIREBIRD_LOCK=DIR/lock
#    and FIREBIRD_TMP=DIR/tmp, so that its lock files never meet those of the
#    system service or of the embedded engine that other tests use (they keep
#    theirs in their own FIREBIRD_LOCK folder);
#  - waits until the port answers, then writes DIR/port (the port number),
#    DIR/server.pid and DIR/server.env (FBSERVER_HOST, FBSERVER_PORT,
#    FBSERVER_PASSWORD lines for a shell to source).
# The server's output goes to DIR/server.log; Firebird itself also appends to
# the system's firebird log.
#
# A test finds the server through the environment variable WARF_FBSERVER_DIR
# (the DIR given to start, set by whoever started the server): the port is
# in DIR/port, the SYSDBA password in DIR/sysdba.password; the archive name
# is "127.0.0.1/<port>:<absolute path>". Without that variable the remote
# tests skip.
#
# "stop" sends the server SIGTERM (it closes its databases cleanly), waits up
# to 20 seconds, then kills it; the pid is checked to be that server first.
# DIR itself is left for the caller to remove.
set -euo pipefail

die() { echo "fbserver: $*" >&2; exit 1; }

usage() {
    echo "uso: $0 start DIR PORT | stop DIR | status DIR" >&2
    exit 2
}

SERVER_BIN=/usr/sbin/firebird

# The process id in DIR/server.pid when that process is the server started
# on DIR (its environment names DIR/root); empty otherwise.
running_pid() {
    local dir="$1" pid
    [ -f "$dir/server.pid" ] || return 0
    pid="$(cat "$dir/server.pid" 2>/dev/null || true)"
    [[ "$pid" =~ ^[0-9]+$ ]] || return 0
    [ -d "/proc/$pid" ] || return 0
    if tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qxF "FIREBIRD=$dir/root"; then
        echo "$pid"
    fi
}

port_open() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

install_server() {
    [ -x "$SERVER_BIN" ] && command -v isql-fb >/dev/null 2>&1 && return 0
    echo "fbserver: installazione di firebird3.0-server" >&2
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null 2>&1 || die "servono i permessi di root per installare firebird3.0-server"
        sudo="sudo"
    fi
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get install -y -qq --no-install-recommends firebird3.0-server firebird3.0-utils >&2 \
        || { $sudo apt-get update -qq >&2 && $sudo apt-get install -y -qq --no-install-recommends firebird3.0-server firebird3.0-utils >&2; }
    [ -x "$SERVER_BIN" ] || die "$SERVER_BIN mancante dopo l'installazione"
}

# The installed Firebird root folder (the one holding firebird.msg).
installed_root() {
    local d
    for d in /usr/lib/*/firebird/3.0 /usr/lib/firebird/3.0; do
        if [ -f "$d/firebird.msg" ]; then echo "$d"; return 0; fi
    done
    die "cartella di Firebird 3.0 non trovata"
}

# Runs isql-fb embedded with the private root and lock folder.
isql_private() {
    local dir="$1"; shift
    env -u ISC_USER -u ISC_PASSWORD FIREBIRD="$dir/root" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp" \
        isql-fb -q "$@"
}

start() {
    local dir="$1" port="$2"
    [[ "$port" =~ ^[0-9]+$ ]] && [ "$port" -ge 1024 ] && [ "$port" -le 65535 ] \
        || die "porta non valida: $port"
    mkdir -p "$dir"
    dir="$(cd "$dir" && pwd)"
    [ -z "$(running_pid "$dir")" ] || die "un server è già avviato su $dir"
    port_open "$port" && die "la porta $port è già in uso"
    install_server

    local src
    src="$(installed_root)"
    rm -rf "$dir/root" "$dir/lock" "$dir/tmp"
    mkdir -p "$dir/root" "$dir/lock" "$dir/tmp"
    local f
    for f in "$src"/*; do
        case "$(basename "$f")" in
            firebird.conf|databases.conf) ;;
            *) ln -s "$f" "$dir/root/$(basename "$f")" ;;
        esac
    done
    cat > "$dir/root/firebird.conf" <<EOF
# Written by scripts/fbserver.sh: a test server on loopback only.
ServerMode = Super
RemoteBindAddress = 127.0.0.1
RemoteServicePort = $port
RemoteAuxPort = 0
SecurityDatabase = $dir/security3.fdb
AuthServer = Srp
UserManager = Srp
UdfAccess = None
EOF
    cat > "$dir/root/databases.conf" <<EOF
# Written by scripts/fbserver.sh.
security.db = $dir/security3.fdb
{
	RemoteAccess = false
}
EOF

    rm -f "$dir/security3.fdb"
    if ! cp /var/lib/firebird/3.0/system/security3.fdb "$dir/security3.fdb" 2>/dev/null; then
        local sql=/usr/share/firebird/3.0/security.sql
        [ -f "$sql" ] || die "né security3.fdb né $sql leggibili"
        isql_private "$dir" -user SYSDBA >/dev/null <<EOF
create database '$dir/security3.fdb';
input '$sql';
commit;
EOF
    fi
    chmod 600 "$dir/security3.fdb"

    # Sixteen hexadecimal characters: no quote or blank to escape anywhere.
    local password
    password="$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n')"
    (umask 077; printf '%s\n' "$password" > "$dir/sysdba.password")
    chmod 600 "$dir/sysdba.password"
    isql_private "$dir" -user SYSDBA "$dir/security3.fdb" >/dev/null <<EOF
create or alter user SYSDBA password '$password' using plugin Srp;
commit;
EOF

    env -u ISC_USER -u ISC_PASSWORD FIREBIRD="$dir/root" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp" \
        setsid "$SERVER_BIN" </dev/null >"$dir/server.log" 2>&1 &
    local pid=$!
    echo "$pid" > "$dir/server.pid"

    local i
    for i in $(seq 1 100); do
        if ! [ -d "/proc/$pid" ]; then
            cat "$dir/server.log" >&2 || true
            rm -f "$dir/server.pid"
            die "il server è terminato all'avvio"
        fi
        if port_open "$port"; then
            echo "$port" > "$dir/port"
            {
                echo "FBSERVER_HOST=127.0.0.1"
                echo "FBSERVER_PORT=$port"
                echo "FBSERVER_PASSWORD=$password"
            } > "$dir/server.env"
            chmod 600 "$dir/server.env"
            echo "fbserver: avviato su 127.0.0.1/$port (pid $pid)"
            return 0
        fi
        sleep 0.2
    done
    kill "$pid" 2>/dev/null || true
    rm -f "$dir/server.pid"
    die "il server non risponde sulla porta $port"
}

stop() {
    local dir="$1"
    [ -d "$dir" ] || die "cartella mancante: $dir"
    dir="$(cd "$dir" && pwd)"
    local pid
    pid="$(running_pid "$dir")"
    if [ -z "$pid" ]; then
        rm -f "$dir/server.pid"
        echo "fbserver: nessun server avviato su $dir"
        return 0
    fi
    kill -TERM "$pid" 2>/dev/null || true
    local i
    for i in $(seq 1 100); do
        [ -d "/proc/$pid" ] || break
        sleep 0.2
    done
    if [ -d "/proc/$pid" ]; then
        kill -KILL "$pid" 2>/dev/null || true
        sleep 0.2
    fi
    rm -f "$dir/server.pid"
    echo "fbserver: fermato (pid $pid)"
}

status() {
    local dir="$1"
    [ -d "$dir" ] || exit 1
    dir="$(cd "$dir" && pwd)"
    local pid
    pid="$(running_pid "$dir")"
    [ -n "$pid" ] || { echo "fbserver: fermo"; exit 1; }
    echo "fbserver: avviato su 127.0.0.1/$(cat "$dir/port" 2>/dev/null) (pid $pid)"
}

case "${1:-}" in
    start)  [ $# -eq 3 ] || usage; start "$2" "$3" ;;
    stop)   [ $# -eq 2 ] || usage; stop "$2" ;;
    status) [ $# -eq 2 ] || usage; status "$2" ;;
    *) usage ;;
esac
