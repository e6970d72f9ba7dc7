# SPDX-FileCopyrightText: 2026 The formkern authors
# SPDX-License-Identifier: LGPL-2.1-or-later
# e34a serve against clients that misbehave: slow ones, ones that leave
# mid-body or never read, malformed and oversized requests, too many
# connections, and a bounded run of random requests (fixed seed) through the
# server's handler.
import json
import os
import random
import socket
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serveharness as h  # noqa: E402

HEAD = "POST %s HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: %d\r\n\r\n"


class Trickle(threading.Thread):
    """Sends one byte of `data` every `pause` seconds until the server ends
    the connection (or the data ends)."""

    def __init__(self, sock, data, pause=0.2):
        super().__init__(daemon=True)
        self.sock, self.data, self.pause = sock, data, pause
        self.cut = threading.Event()

    def run(self):
        for i in range(len(self.data)):
            try:
                self.sock.sendall(self.data[i:i + 1])
            except OSError:
                self.cut.set()
                return
            time.sleep(self.pause)


class SlowClients(unittest.TestCase):
    """A client slower than the read timeout is cut off, and holds no
    worker meanwhile: the one worker answers others."""

    @classmethod
    def setUpClass(cls):
        cls.server = h.Server("-j", "1", "--read-timeout", "2", "--idle-timeout", "30")

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        h.assert_log_clean(cls, cls.server)

    def assertCut(self, sock, what):
        trickle = Trickle(sock, what)
        trickle.start()
        # Meanwhile the only worker answers another request at once.
        self.assertEqual(self.server.get("/healthz").status, 200)
        body = h.read(os.path.join(h.EXAMPLES, "return.json"))
        self.assertEqual(self.server.post("/v1/json", body).status, 200)
        self.assertTrue(h.closed_by_server(sock, 60), "the slow client was never cut off")
        sock.close()

    def test_slow_head(self):
        sock = self.server.raw(b"POST /v1/json HTTP/1.1\r\n")
        self.assertCut(sock, b"X-Slow: " + b"a" * 1000)

    def test_slow_body(self):
        sock = self.server.raw((HEAD % ("/v1/check", 5000)).encode())
        self.assertCut(sock, b" " * 5000)
        self.server.wait_for(lambda m: m["e34a_http_request_body_bytes_held"] == 0
                             and m["e34a_http_requests_in_flight"] == 1, "the body let go")

    def test_slow_reader(self):
        """An answer the client does not take is cut off too (the answer is
        larger than what the sockets' buffers hold)."""
        entries = [h.large_return(400).decode()] * 8
        h.remember(entries[0].encode())
        body = json.dumps({"returns": entries}).encode()
        sock = socket.socket()
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 65536)
        sock.settimeout(60)
        sock.connect(("127.0.0.1", self.server.port))
        sock.sendall((HEAD % ("/v1/batch?operation=json&complete=1", len(body))).encode() + body)
        # The client takes 64 kB every 50 ms, far below what the read
        # timeout asks for an answer this large.
        received = 0
        try:
            while True:
                chunk = sock.recv(65536)
                if not chunk:
                    break
                received += len(chunk)
                time.sleep(0.05)
        except ConnectionResetError:
            pass
        sock.close()
        # About 20 MB: cut off well before its end.
        self.assertLess(received, 16 << 20)

    def test_silent(self):
        """A connection that sends nothing, and one kept open after an
        answer, are closed."""
        quiet = h.Server("-j", "1", "--idle-timeout", "1")
        try:
            sock = quiet.raw(b"")
            self.assertTrue(h.closed_by_server(sock, 60))
            sock.close()
            sock = quiet.raw(b"GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n")
            self.assertEqual(h.read_reply(sock).status, 200)
            self.assertTrue(h.closed_by_server(sock, 60))
            sock.close()
        finally:
            quiet.stop()


class Broken(unittest.TestCase):
    """Clients that leave, and requests HTTP does not allow."""

    @classmethod
    def setUpClass(cls):
        cls.server = h.Server("-j", "2", "--max-size", "4M")

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        h.assert_log_clean(cls, cls.server)

    def healthy(self):
        self.server.wait_for(lambda m: m["e34a_http_requests_in_flight"] == 1
                             and m["e34a_http_request_body_bytes_held"] == 0, "nothing held")
        body = h.read(os.path.join(h.EXAMPLES, "return.json"))
        self.assertEqual(self.server.post("/v1/xml", body).status, 200)

    def test_gone_mid_body(self):
        before = self.server.metrics()
        for length, sent in [(5000, 100), (60000, 59999), (10, 0)]:
            sock = self.server.raw((HEAD % ("/v1/json", length)).encode() + b"{" * sent)
            self.server.wait_for(lambda m: m["e34a_http_request_body_bytes_held"] >= length, "the body reserved")
            sock.close()
            self.healthy()
        after = self.server.metrics()
        key = 'e34a_http_requests_aborted_total{endpoint="/v1/json"}'
        self.assertEqual(after[key] - before[key], 3)
        self.assertEqual(self.server.log().count(" POST /v1/json aborted "), 3)

    def test_gone_while_worked_on(self):
        body = h.large_return(900)
        h.remember(body)
        for _ in range(5):
            sock = self.server.raw((HEAD % ("/v1/json?complete=1", len(body))).encode() + body)
            sock.close()
        self.healthy()

    def test_ambiguous_length(self):
        for head in [b"Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}",
                     b"Content-Length: 2\r\nContent-Length: 2\r\n\r\n{}",
                     b"Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n"]:
            with self.subTest(head=head):
                sock = self.server.raw(b"POST /v1/check HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                                       + head)
                reply = h.read_reply(sock)
                sock.close()
                self.assertEqual(reply.status, 400)
                self.assertEqual(reply.json()["type"], "urn:formkern:e34a:problem:bad-request")
        self.healthy()

    def test_malformed(self):
        """What HTTP does not allow is refused by libmicrohttpd before the
        service sees it (its own short answer, or none); the service stays."""
        table = [
            (b"GARBAGE\r\n\r\n", None),
            (b"GET /healthz HTTP/1.1\r\n\r\n", 400),
            (b"GET /healthz HTTP/9.9\r\nHost: x\r\n\r\n", 505),
            (b"GET /healthz HTTP/1.1\r\nHost: x\r\nNo colon\r\n\r\n", 400),
            (b"GET /healthz HTTP/1.1\r\nHost: x\r\n folded: y\r\n\r\n", 400),
            (b"POST /v1/json HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: x1\r\n\r\n",
             400),
            (b"POST /v1/json HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
             b"Transfer-Encoding: chunked\r\n\r\nzz\r\n", 400),
            (b"GET /healthz HTTP/1.1\r\nHost: x\r\nX-Big: " + b"a" * 70000 + b"\r\n\r\n", 431),
            (b"GET /" + b"a" * 70000 + b" HTTP/1.1\r\nHost: x\r\n\r\n", 414),
        ]
        for request, status in table:
            with self.subTest(request=request[:50]):
                sock = self.server.raw(request)
                reply = h.read_reply(sock)
                sock.close()
                self.assertEqual(reply.status if reply else None, status)
        self.healthy()


class Connections(unittest.TestCase):
    def test_bound(self):
        """Beyond --max-connections: 503 and the connection closed; health
        still answers."""
        server = h.Server("-j", "1", "--max-connections", "4")
        try:
            idle = [server.raw(b"") for _ in range(5)]
            server.wait_for(lambda m: m["e34a_http_connections"] >= 6, "six connections")
            reply = server.post("/v1/check", b'{"E34a": {"Version": 2021}}')
            self.assertEqual(reply.status, 503)
            self.assertEqual(reply.json()["type"], "urn:formkern:e34a:problem:overloaded")
            self.assertEqual(reply.headers["retry-after"], "1")
            self.assertEqual(reply.headers["connection"], "close")
            self.assertEqual(server.get("/healthz").status, 200)
            for sock in idle:
                sock.close()
            server.wait_for(lambda m: m["e34a_http_connections"] <= 1, "the idle ones closed")
            self.assertEqual(server.post("/v1/check", b'{"E34a": {"Version": 2021}}').status, 200)
        finally:
            server.stop()


class RandomRequests(unittest.TestCase):
    """Requests of random method, path, query, header fields and body
    (mutated returns), with a fixed seed, each on its own connection: every
    one is answered, every answer is well-formed, and the service stays."""

    COUNT = 3000

    def test_random(self):
        generator = random.Random(20260034)
        # Beside the returns of every kind one larger than the bound.
        bodies = [body for _, body, _ in h.cases() if len(body) < 100000] + [h.large_return(170)]
        server = h.Server("-j", "2", "--max-size", "256K", "--read-timeout", "30")
        statuses = {}
        try:
            for i in range(self.COUNT):
                request, valid = self.request(generator, bodies)
                sock = server.raw(b"")
                try:
                    sock.sendall(request)
                except OSError:
                    pass  # refused before the whole body was sent
                reply = h.read_reply(sock, request.split(b" ", 1)[0].decode())
                sock.close()
                if valid:
                    self.assertIsNotNone(reply, request[:300])
                if reply is None:
                    continue
                statuses[reply.status] = statuses.get(reply.status, 0) + 1
                if not request.startswith(b"HEAD "):
                    self.check(reply, request)
            self.assertEqual(server.get("/healthz").status, 200)
            server.wait_for(lambda m: m["e34a_http_requests_in_flight"] == 1, "nothing in flight")
            # The run reached the handler's every kind of answer.
            for status in (200, 400, 404, 405, 413, 415, 422, 431):
                self.assertIn(status, statuses, statuses)
        finally:
            self.assertEqual(server.stop(), 0)

    def check(self, reply, request):
        if reply.type() == "application/problem+json":
            problem = reply.json()
            self.assertEqual(problem["status"], reply.status)
            self.assertTrue(problem["type"].startswith("urn:formkern:e34a:problem:"))
            self.assertEqual(problem["requestId"], reply.headers["x-request-id"])
        elif reply.status == 200:
            self.assertIn(reply.type(), ("application/json", "application/xml", "text/plain", "application/schema+json"),
                          request[:200])
            if reply.type() in ("application/json", "application/schema+json"):
                reply.json()
        else:
            # Only libmicrohttpd's own refusals of what HTTP does not allow.
            self.assertIn(reply.status, (400, 413, 414, 431, 505), (reply, request[:300]))

    def request(self, g, bodies):
        """Bytes of one request, and whether HTTP allows it (it must be
        answered)."""
        posting = ["/v1/xml", "/v1/json", "/v1/check", "/v1/batch", "/v1/diff"]
        others = ["/v1/template", "/v1/schema", "/openapi.json", "/healthz", "/metrics", "/",
                  "/v1/", "/v1/x%6Dl", "/v1/xml/", "/nothing", "/v1/batch%00"]
        roll = g.random()
        path = g.choice(posting) if roll < 0.75 else g.choice(others)
        if roll > 0.9:
            path = self.mutate_text(g, path).replace(" ", "%20")
        params = ["indent", "complete", "unchecked", "operation", "x", "", "indent=2", "operation=json",
                  "operation=check", "operation=xml", "operation=nope", "complete=false", "%41=1", "a=%zz",
                  "unchecked=1", "indent=true", "by=number", "by=position", "by", "by=%6Eumber", "format=xsd",
                  "format=report", "format=json", "format=x"]
        query = "&".join(g.choice(params) for _ in range(g.choice([0, 0, 1, 1, 2, 3])))
        if path == "/v1/batch" and g.random() < 0.8:
            query = "operation=" + g.choice(["xml", "json", "check"]) + ("&" + query if query else "")
        usual = "POST" if path in posting else "GET"
        method = usual if g.random() < 0.85 else g.choice(["GET", "POST", "PUT", "DELETE", "HEAD", "OPTIONS",
                                                           "BREW"])
        types = ["application/json", "application/xml", "text/xml", "text/plain", "application/problem+json",
                 "application/json; charset=latin1", "", "*/*", "application/vnd.x+xml"]
        fields = []
        if g.random() < 0.95:
            fields.append(("Content-Type", g.choice(types[:3]) if g.random() < 0.8 else g.choice(types)))
        if g.random() < 0.5:
            fields.append(("Accept-Language", self.mutate_text(g, g.choice(["de", "en", "de-DE,en;q=0.5", "*"]))))
        for _ in range(101 if g.random() < 0.03 else g.choice([0, 0, 1, 3])):
            fields.append(("X-F%d" % g.randrange(1000), "v" * g.choice([1, 10, 200])))
        if g.random() < 0.02:
            fields.append(("X-Large", "y" * 17000))
        body = b""
        if method in ("POST", "PUT") or g.random() < 0.1:
            body = g.choice(bodies)
            if path == "/v1/batch" and g.random() < 0.5:
                body = json.dumps({"returns": [b.decode("latin-1") for b in g.sample(bodies, 3)]}).encode()
            if path == "/v1/diff" and g.random() < 0.7:
                body = json.dumps({"before": g.choice(bodies).decode("latin-1"),
                                   "after": g.choice(bodies).decode("latin-1")}).encode()
            body = self.mutate(g, body)
        chunked = bool(body) and g.random() < 0.15
        valid = g.random() > 0.05
        target = path + ("?" + query if query else "")
        if not valid:
            target = self.mutate_text(g, target).replace(" ", "")
        head = "%s %s HTTP/1.1\r\nHost: 127.0.0.1\r\n" % (method, target)
        for name, value in fields:
            head += "%s: %s\r\n" % (name, value)
        if chunked:
            head += "Transfer-Encoding: chunked\r\n\r\n"
            data = b""
            for start in range(0, len(body), 4096):
                piece = body[start:start + 4096]
                data += b"%x\r\n%s\r\n" % (len(piece), piece)
            data += b"0\r\n\r\n"
        else:
            head += "Content-Length: %d\r\n\r\n" % len(body)
            data = body
        # Whatever the bytes, a request with a valid request line is
        # answered: the service or libmicrohttpd says something.
        return head.encode("latin-1", "replace") + data, valid and "\x00" not in target

    def mutate_text(self, g, text):
        letters = "aZ09/%?&=;,.-_~ \u00e4"
        chars = list(text)
        for _ in range(g.randrange(1, 4)):
            where = g.randrange(len(chars) + 1)
            if g.random() < 0.5 and chars:
                del chars[min(where, len(chars) - 1)]
            else:
                chars.insert(where, g.choice(letters))
        return "".join(chars)

    def mutate(self, g, body):
        data = bytearray(body)
        for _ in range(g.choice([0, 1, 2, 8])):
            kind = g.randrange(5)
            where = g.randrange(len(data) + 1)
            if kind == 0 and data:
                data[min(where, len(data) - 1)] ^= 1 << g.randrange(8)
            elif kind == 1:
                del data[where:where + g.randrange(1, 50)]
            elif kind == 2:
                data[where:where] = g.choice([b"{", b"}", b'"', b",", b"[", b"]", b"<", b">", b"\x00", b"\xff",
                                              b'"value": "0"', b'{"alias": 1}', b"&amp;", b"<!DOCTYPE x>"])
            elif kind == 3:
                data = data[:where]
            else:
                data[where:where] = data[max(0, where - 200):where]
        return bytes(data)


if __name__ == "__main__":
    h.main([SlowClients, Broken, Connections, RandomRequests])
