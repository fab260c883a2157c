#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1, sending the compressed copy of a file
(FILE.br or FILE.gz beside it) to a browser that accepts it, with the plain
file's type and a Content-Encoding header, and the plain file to any other.

  python3 scripts/serve_web.py DIRECTORY PORT
  python3 scripts/serve_web.py --check-port PORT   (status 1 when it is taken)

Only the address line goes to standard output, once the server listens; a
port that cannot be taken is one line on standard error and status 1."""

import email.utils
import functools
import http.server
import os
import socket
import sys

# Preferred first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
}


class PrecompressedHandler(http.server.SimpleHTTPRequestHandler):
    def accepted_encodings(self):
        header = self.headers.get("Accept-Encoding", "")
        names = set()
        for part in header.split(","):
            name, _, quality = part.strip().partition(";")
            if quality.strip().replace(" ", "") not in ("q=0", "q=0.0"):
                names.add(name.strip().lower())
        return names

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = self.accepted_encodings()
        for encoding, suffix in ENCODINGS:
            if encoding in accepted and os.path.isfile(path + suffix) and os.path.isfile(path):
                return self.send_file(path + suffix, path, encoding)
        return super().send_head()

    # The copy answers for the plain file: its date is the plain file's, so a
    # browser asking whether its copy is current gets the same answer either way.
    def send_file(self, stored, plain, encoding):
        modified = int(os.stat(plain).st_mtime)
        if self.unchanged_since(modified):
            self.send_response(304)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        body = open(stored, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(plain))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
        self.send_header("Last-Modified", self.date_time_string(modified))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return body

    def unchanged_since(self, modified):
        asked = self.headers.get("If-Modified-Since")
        if asked is None or "If-None-Match" in self.headers:
            return False
        try:
            since = email.utils.parsedate_to_datetime(asked)
        except (TypeError, ValueError, IndexError, OverflowError):
            return False
        return since.tzinfo is not None and modified <= since.timestamp()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], super().guess_type(path))

    def end_headers(self):
        # The page's files change with each build; the service worker keeps
        # the copy that works offline.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def refuse(port, error):
    reason = "it is taken" if error.errno == 98 else error.strerror
    print(f"serve_web: cannot serve on port {port}: {reason}; give another, as in bash scripts/serve_web.sh 8080",
          file=sys.stderr)
    sys.exit(1)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check-port":
        port = int(sys.argv[2])
        with socket.socket() as probe:
            try:
                probe.bind(("127.0.0.1", port))
            except OSError as error:
                refuse(port, error)
        return
    directory, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(PrecompressedHandler, directory=directory)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as error:
        refuse(port, error)
    print(f"Open http://127.0.0.1:{port}/ in a web browser (Ctrl+C stops the server).", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
