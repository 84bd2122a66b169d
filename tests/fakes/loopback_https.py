"""What the loopback HTTPS fakes share: a quiet request handler, the end with the test program and, for the
one-shot ones, the serving loop.

serve() listens on 127.0.0.1 at a free port with the given certificate and key, prints the port on
stdout, and ends after max_requests requests or timeout seconds, whichever comes first.
"""
import http.server
import os
import ssl
import threading
import time


def end_with_parent():
    """Ends the process once the program that started it has ended, killed at its time limit or crashed."""
    parent = os.getppid()

    def watch():
        while os.getppid() == parent:
            time.sleep(0.5)
        os._exit(0)

    threading.Thread(target=watch, daemon=True).start()


class QuietHandler(http.server.BaseHTTPRequestHandler):
    # Headers and body go out in two writes: without this the body waits for the client's delayed
    # acknowledgement (about 40 ms).
    disable_nagle_algorithm = True

    def log_message(self, *unused):
        pass

    def answer(self, status, body, content_type, cut=None):
        """Answers and closes the connection; cut sends only that many bytes of the announced body."""
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body if cut is None else body[:cut])
        self.wfile.flush()
        self.close_connection = True


def serve(handler, cert, key, max_requests, timeout):
    end_with_parent()
    server = http.server.HTTPServer(("127.0.0.1", 0), handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)

    deadline = time.monotonic() + timeout
    handled = 0
    while handled < max_requests:
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            break
        server.timeout = remaining
        server.handle_request()
        handled += 1
    server.server_close()
