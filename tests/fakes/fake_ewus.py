#!/usr/bin/env python3
"""Loopback HTTPS stand-in of the eWUŚ service for the eWUŚ client tests.

Serves POST requests on 127.0.0.1 with the certificate and key the test made at run time, on the four
paths of the service (authentication and service broker, test platform and production). The scenario
file (JSON) is a list of answers given in turn, whatever the path; the last one repeats:
    [{"status": 200, "body": "<soapenv:Envelope>...</soapenv:Envelope>"},
     {"status": 500, "body": "<soapenv:Envelope>...<faultstring>...</soapenv:Envelope>"}]
Other paths answer 404. Every request is appended to the log file as one JSON line with its path,
Content-Type, SOAPAction and body; a body that is not well-formed XML is marked "xml_ok": false.
The chosen port is printed on stdout. The server ends after --max-requests requests or --timeout
seconds, whichever comes first, or with the program that started it.
"""
import argparse
import json
import xml.dom.minidom

from loopback_https import QuietHandler, serve

PATHS = {
    "/ws-broker-server-ewus/services/Auth",
    "/ws-broker-server-ewus/services/ServiceBroker",
    "/ws-broker-server-ewus-auth-test/services/Auth",
    "/ws-broker-server-ewus-auth-test/services/ServiceBroker",
}


def well_formed(body):
    try:
        xml.dom.minidom.parseString(body)
        return True
    except Exception:
        return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--scenario", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--max-requests", type=int, default=20)
    parser.add_argument("--timeout", type=float, default=3600.0)
    args = parser.parse_args()

    with open(args.scenario, encoding="utf-8") as f:
        answers = json.load(f)
    state = {"next": 0}

    class Handler(QuietHandler):
        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            body = self.rfile.read(length)
            with open(args.log, "a", encoding="utf-8") as log:
                log.write(json.dumps({
                    "path": self.path,
                    "content_type": self.headers.get("Content-Type", ""),
                    "soapaction": self.headers.get("SOAPAction"),
                    "body": body.decode("utf-8", "replace"),
                    "xml_ok": well_formed(body),
                }) + "\n")
            if self.path not in PATHS or not answers:
                self.answer(404, b"not found")
                return
            answer = answers[min(state["next"], len(answers) - 1)]
            state["next"] += 1
            self.answer(answer.get("status", 200), answer.get("body", "").encode("utf-8"))

        def answer(self, status, body):
            super().answer(status, body, "text/xml; charset=utf-8")

    serve(Handler, args.cert, args.key, args.max_requests, args.timeout)


if __name__ == "__main__":
    main()
