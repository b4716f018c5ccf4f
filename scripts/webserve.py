#!/usr/bin/env python3
"""Serves the browser build's page folder on 127.0.0.1, as a web server would.

    scripts/webserve.py [--port N] FOLDER

Port 0 takes a free one. The address goes to stdout once the server listens.
Files are sent with their MIME types (WebAssembly's among them, which the
browser needs to compile while it downloads); a file with a gzip copy beside
it (zembrel.wasm.gz) is sent as that copy to a browser that accepts gzip.
Only the folder's own regular files are served, never a listing.
"""

import argparse
import http.server
import os
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".gz": "application/gzip",
    ".png": "image/png",
    ".svg": "image/svg+xml",
}


class PageHandler(http.server.BaseHTTPRequestHandler):
    folder = "."

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def answer(self, send_body):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        name = "index.html" if path == "/" else path.lstrip("/")
        file = os.path.realpath(os.path.join(self.folder, name))
        if not file.startswith(self.folder + os.sep) or not os.path.isfile(file):
            self.send_error(404)
            return
        extension = os.path.splitext(file)[1]
        compressed = file + ".gz"
        encoding = None
        if "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(compressed):
            file, encoding = compressed, "gzip"
        with open(file, "rb") as source:
            body = source.read()
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(extension, "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if send_body:
            self.wfile.write(body)

    def log_message(self, format, *args):
        pass  # quiet: the page's requests are not news


def main():
    parser = argparse.ArgumentParser(description="Serves Zembrel's page on 127.0.0.1.")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("folder")
    args = parser.parse_args()
    PageHandler.folder = os.path.realpath(args.folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), PageHandler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
