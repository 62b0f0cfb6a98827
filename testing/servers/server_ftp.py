#!/usr/bin/python3
# A local FTP service for the tests: one user with a password on a root
# folder, on a free loopback port written on the first line of the output.
# With --nessun-file-550 a listing of an empty folder is answered
# "550 No files found." as some servers do. With --resti DIR a partner
# still writing its files: once a file is sent, the file of its name in
# DIR (outside the served folders) is appended to it and removed. With
# --tls FILE the service offers TLS with a certificate for 127.0.0.1 made
# now and written to FILE (its key beside it, FILE.chiave); with
# --solo-tls it refuses the login and the transfers without it. With
# --porta N it listens on that port instead of a free one. With --impronta
# the password argument is "sha256:SALT:DIGEST" (hexadecimal): a password is
# taken when the SHA-256 of the salt's bytes followed by the password's
# UTF-8 bytes is the digest, so that no clear password is handed over.
import datetime
import hashlib
import hmac
import ipaddress
import os
import sys

from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def certificato(percorso):
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import ec
    from cryptography.x509.oid import NameOID

    chiave = ec.generate_private_key(ec.SECP256R1())
    nome = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "127.0.0.1")])
    adesso = datetime.datetime.now(datetime.timezone.utc)
    cert = (x509.CertificateBuilder().subject_name(nome).issuer_name(nome)
            .public_key(chiave.public_key()).serial_number(x509.random_serial_number())
            .not_valid_before(adesso - datetime.timedelta(days=1))
            .not_valid_after(adesso + datetime.timedelta(days=1))
            .add_extension(x509.SubjectAlternativeName([x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]),
                           critical=False)
            .add_extension(x509.BasicConstraints(ca=True, path_length=None), critical=True)
            .sign(chiave, hashes.SHA256()))
    with open(percorso, "wb") as f:
        f.write(cert.public_bytes(serialization.Encoding.PEM))
    with open(percorso + ".chiave", "wb") as f:
        f.write(chiave.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                     serialization.NoEncryption()))


def main():
    utente, password, radice = sys.argv[1], sys.argv[2], sys.argv[3]
    nessun_file_550 = "--nessun-file-550" in sys.argv[4:]
    resti = sys.argv[sys.argv.index("--resti") + 1] if "--resti" in sys.argv[4:] else None
    tls = sys.argv[sys.argv.index("--tls") + 1] if "--tls" in sys.argv[4:] else None
    base = FTPHandler
    if tls:
        from pyftpdlib.handlers import TLS_FTPHandler
        certificato(tls)
        base = TLS_FTPHandler

    class Gestore(base):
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
            return base.ftp_NLST(self, path)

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

    class AutorizzazioniImpronta(DummyAuthorizer):
        def validate_authentication(self, nome, chiave, handler):
            _, sale, impronta = password.split(":", 2)
            calcolata = hashlib.sha256(bytes.fromhex(sale) + chiave.encode("utf-8")).hexdigest()
            if nome != utente or not hmac.compare_digest(calcolata, impronta.lower()):
                raise AuthenticationFailed("Authentication failed.")

    autorizzazioni = AutorizzazioniImpronta() if "--impronta" in sys.argv[4:] else DummyAuthorizer()
    autorizzazioni.add_user(utente, password, radice, perm="elradfmwMT")
    Gestore.authorizer = autorizzazioni
    Gestore.banner = "pronto"
    if tls:
        from OpenSSL import SSL
        # TLS 1.2 at most: the library's data connections fail the
        # handshake of TLS 1.3 with a client that resumes its session.
        contesto = SSL.Context(SSL.SSLv23_METHOD)
        contesto.set_max_proto_version(SSL.TLS1_2_VERSION)
        contesto.use_certificate_chain_file(tls)
        contesto.use_privatekey_file(tls + ".chiave")
        Gestore.ssl_context = contesto
        Gestore.tls_control_required = Gestore.tls_data_required = "--solo-tls" in sys.argv[4:]
    porta = int(sys.argv[sys.argv.index("--porta") + 1]) if "--porta" in sys.argv[4:] else 0
    server = FTPServer(("127.0.0.1", porta), Gestore)
    print(server.address[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    import logging
    logging.disable(logging.CRITICAL)
    main()
