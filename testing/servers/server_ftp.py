#!/usr/bin/python3
# A local FTP service for the tests: one user with a password on a root
# folder, on a free loopback port written on the first line of the output.
# With --nessun-file-550 a listing of an empty folder is answered
# "550 No files found." as some servers do. With --resti DIR a partner
# still writing its files: once a file is sent, the file of its name in
# DIR (outside the served folders) is appended to it and removed.
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    utente, password, radice = sys.argv[1], sys.argv[2], sys.argv[3]
    nessun_file_550 = "--nessun-file-550" in sys.argv[4:]
    resti = sys.argv[sys.argv.index("--resti") + 1] if "--resti" in sys.argv[4:] else None

    class Gestore(FTPHandler):
        def ftp_NLST(self, path):
            if nessun_file_550:
                try:
                    vuota = self.run_as_current_user(self.fs.isdir, path) and \
                        not self.run_as_current_user(self.fs.listdir, path)
                except Exception:
                    vuota = False
                if vuota:
                    self.respond("550 No files found.")
                    return
            return FTPHandler.ftp_NLST(self, path)

        def on_file_sent(self, file):
            if not resti:
                return
            resto = os.path.join(resti, os.path.basename(file))
            if os.path.isfile(resto):
                with open(resto, "rb") as r:
                    dati = r.read()
                os.remove(resto)
                with open(file, "ab") as f:
                    f.write(dati)

    autorizzazioni = DummyAuthorizer()
    autorizzazioni.add_user(utente, password, radice, perm="elradfmwMT")
    Gestore.authorizer = autorizzazioni
    Gestore.banner = "pronto"
    server = FTPServer(("127.0.0.1", 0), Gestore)
    print(server.address[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    import logging
    logging.disable(logging.CRITICAL)
    main()
