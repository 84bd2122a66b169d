#!/usr/bin/env python3
"""Fake P1 platform for tests: HTTPS on 127.0.0.1 with a client certificate required.

Prints "PORT <n>" on its first output line. Every request is saved as request_<k>.xml (the body) and
request_<k>.json (path, SOAPAction, content type, client certificate subject, verification result) in
--capture. The answer is chosen from --routes, a JSON object mapping "<path>|<SOAPAction>" (or just
"<path>") to a file name relative to the routes file; an unknown route gets HTTP 404 with an empty body.
The route value "!endless" answers with a chunked body that never ends (until the client hangs up);
"!slow" answers "<wolno/>" after two seconds; "!redirect" answers 302 pointing elsewhere; "!hangup" closes the
connection after reading the request, without an answer; "!czekaj" answers nothing until the client hangs
up; "!ponad:<file>" answers the file followed by 200 MB more of the same length announced; "!urwane:<n>:<file>"
announces the whole file, sends its first n bytes and closes the connection; "!reset:<n>:<file>" does the
same but ends with a TCP reset. Once a request is saved, "ZAPYTANIE <k>" goes to the output. GET requests are
answered like POSTs (the route is the path; the body is empty).
The server ends after --max-requests requests or --timeout seconds, whichever comes first, or with the program
that started it.
With --verify-cert the envelope is checked with `xmlsec1 --verify` against that certificate.
"""
import argparse
import json
import os
import socket
import ssl
import struct
import subprocess
import sys
import tempfile
import threading
import time
from http.server import HTTPServer

from loopback_https import QuietHandler, end_with_parent

WSU = "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd"


def verify_envelope(body, cert):
    with tempfile.NamedTemporaryFile(suffix=".xml", delete=False) as f:
        f.write(body)
        name = f.name
    try:
        # Ids of the signed parts are wsu:Id attributes; xmlsec1 must be told about them.
        cmd = ["xmlsec1", "--verify", "--pubkey-cert-pem", cert,
               "--id-attr:Id", "Body", "--id-attr:Id", "kontekstWywolania", name]
        # As long as a test waits for anything (TestSupport::kCzekanieMs): only a hang reaches it.
        run = subprocess.run(cmd, capture_output=True, timeout=600)
        return "OK" if run.returncode == 0 else "FAIL " + run.stderr.decode("utf-8", "replace")[-400:]
    finally:
        os.unlink(name)


class Handler(QuietHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        self.do_POST()

    def do_POST(self):
        srv = self.server
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        action = self.headers.get("SOAPAction", "")
        with srv.lock:
            srv.count += 1
            k = srv.count
        peer = self.connection.getpeercert() or {}
        subject = ",".join("%s=%s" % pair for rdn in peer.get("subject", ()) for pair in rdn)
        meta = {"path": self.path, "soapaction": action,
                "content_type": self.headers.get("Content-Type", ""), "client_subject": subject}
        if srv.verify_cert:
            meta["verify"] = verify_envelope(body, srv.verify_cert)
        with open(os.path.join(srv.capture, "request_%d.xml" % k), "wb") as f:
            f.write(body)
        with open(os.path.join(srv.capture, "request_%d.json" % k), "w") as f:
            json.dump(meta, f)
        print("ZAPYTANIE %d" % k, flush=True)
        answer = srv.routes.get(self.path + "|" + action, srv.routes.get(self.path))
        if answer is None:
            self.reply(404, b"")
        elif answer == "!endless":
            self.endless()
        elif answer == "!hangup":
            self.close_connection = True
        elif answer == "!czekaj":
            self.czekaj()
        elif answer.startswith("!ponad:"):
            self.ponad(answer[len("!ponad:"):])
        elif answer.startswith("!urwane:") or answer.startswith("!reset:"):
            self.urwane(answer)
        elif answer == "!slow":
            time.sleep(2)
            self.reply(200, b"<wolno/>")
        elif answer == "!redirect":
            self.send_response(302)
            self.send_header("Location", "https://127.0.0.1:1/gdzie-indziej")
            self.send_header("Content-Length", "0")
            self.end_headers()
        else:
            with open(os.path.join(srv.routes_dir, answer), "rb") as f:
                self.reply(200, f.read())
        if k >= srv.max_requests:
            threading.Thread(target=srv.shutdown, daemon=True).start()

    def endless(self):
        self.send_response(200)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        chunk = b"<a>" + b"x" * 65530 + b"</a>"
        frame = b"%x\r\n" % len(chunk) + chunk + b"\r\n"
        try:
            while True:
                self.wfile.write(frame)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            self.close_connection = True

    def plik(self, nazwa):
        with open(os.path.join(self.server.routes_dir, nazwa), "rb") as f:
            return f.read()

    def ponad(self, nazwa):
        data = self.plik(nazwa)
        reszta = 200 * 1024 * 1024
        self.send_response(200)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(data) + reszta))
        self.end_headers()
        linia = b"<!-- dalsza czesc odpowiedzi -->\n"
        kawalek = linia * (65536 // len(linia))
        try:
            self.wfile.write(data)
            while reszta > 0:
                self.wfile.write(kawalek[:reszta])
                reszta -= len(kawalek)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            pass
        self.close_connection = True

    def urwane(self, trasa):
        rodzaj, n, nazwa = trasa.split(":", 2)
        data = self.plik(nazwa)
        self.send_response(200)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data[:int(n)])
        self.wfile.flush()
        if rodzaj == "!reset":
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.connection.close()
        self.close_connection = True

    def czekaj(self):
        try:
            while self.connection.recv(4096):
                pass
        except (ConnectionResetError, ssl.SSLError, OSError):
            pass
        self.close_connection = True

    def reply(self, code, data):
        self.send_response(code)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--ca", required=True)
    p.add_argument("--cert", required=True)
    p.add_argument("--key", required=True)
    p.add_argument("--routes", required=True)
    p.add_argument("--capture", required=True)
    p.add_argument("--max-requests", type=int, default=1)
    p.add_argument("--timeout", type=float, default=30)
    p.add_argument("--verify-cert")
    a = p.parse_args()
    end_with_parent()

    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(a.cert, a.key)
    ctx.load_verify_locations(a.ca)
    ctx.verify_mode = ssl.CERT_REQUIRED

    srv = HTTPServer(("127.0.0.1", 0), Handler)
    srv.socket = ctx.wrap_socket(srv.socket, server_side=True)
    with open(a.routes) as f:
        srv.routes = json.load(f)
    srv.routes_dir = os.path.dirname(os.path.abspath(a.routes))
    srv.capture = a.capture
    srv.max_requests = a.max_requests
    srv.verify_cert = a.verify_cert
    srv.count = 0
    srv.lock = threading.Lock()
    os.makedirs(a.capture, exist_ok=True)

    timer = threading.Timer(a.timeout, lambda: threading.Thread(target=srv.shutdown, daemon=True).start())
    timer.daemon = True
    timer.start()
    print("PORT %d" % srv.server_address[1], flush=True)
    srv.serve_forever(poll_interval=0.05)
    timer.cancel()
    return 0


if __name__ == "__main__":
    sys.exit(main())
