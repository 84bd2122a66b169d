#!/usr/bin/env python3
"""Loopback HTTPS file server for the download tests.

Serves GET requests on 127.0.0.1 with the certificate and key the test made at run time. The
routes file (JSON) maps a path to a list of answers, used in turn (the last one repeats):
    {"/a.mdb": [{"status": 500}, {"status": 200, "file": "/tmp/x.mdb"}],
     "/v": [{"status": 200, "body": "OK:1.2"}],
     "/cut": [{"status": 200, "file": "/tmp/x.mdb", "cut": 100}]}
"cut" sends only that many bytes of the body (Content-Length still announces all of it) and
closes the connection. Unknown paths answer 404. Every request path is appended to the log file.
The chosen port is printed on stdout. The server ends after --max-requests requests or
--timeout seconds, whichever comes first, or with the program that started it.
"""
import argparse
import json

from loopback_https import QuietHandler, serve


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--routes", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--max-requests", type=int, default=20)
    parser.add_argument("--timeout", type=float, default=3600.0)
    args = parser.parse_args()

    with open(args.routes, encoding="utf-8") as f:
        routes = json.load(f)
    used = {}

    class Handler(QuietHandler):
        def do_GET(self):
            with open(args.log, "a", encoding="utf-8") as log:
                log.write(self.path + "\n")
            answers = routes.get(self.path)
            if not answers:
                self.answer(404, b"not found")
                return
            index = used.get(self.path, 0)
            used[self.path] = index + 1
            answer = answers[min(index, len(answers) - 1)]
            if "file" in answer:
                with open(answer["file"], "rb") as f:
                    body = f.read()
            else:
                body = answer.get("body", "").encode("utf-8")
            self.answer(answer.get("status", 200), body, answer.get("cut"))

        def answer(self, status, body, cut=None):
            super().answer(status, body, "application/octet-stream", cut)

    serve(Handler, args.cert, args.key, args.max_requests, args.timeout)


if __name__ == "__main__":
    main()
