#!/usr/bin/python3
"""Serves the browser build's site folder on 127.0.0.1, as tools/wasm.sh --serve does: each file
that has a precompressed copy beside it (NAME.gz) is sent as that copy, gzip-encoded, to a browser
that accepts gzip, and as itself to any other.
Usage: serve_site.py FOLDER PORT   (PORT 0: any free one); prints the address to open."""
import functools
import http.server
import os
import sys


class CompressedSiteHandler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (accepts and os.path.isfile(path) and os.path.isfile(path + ".gz")):
            return super().send_head()
        compressed = open(path + ".gz", "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(compressed.fileno()).st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return compressed


def server(folder, port, handler=CompressedSiteHandler):
    return http.server.ThreadingHTTPServer(
        ("127.0.0.1", port), functools.partial(handler, directory=folder))


def main():
    site = server(sys.argv[1], int(sys.argv[2]))
    print("serving on http://127.0.0.1:%d/" % site.server_address[1], flush=True)
    try:
        site.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
