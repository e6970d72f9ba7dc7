# SPDX-FileCopyrightText: 2026 The formkern authors
# SPDX-License-Identifier: LGPL-2.1-or-later
# How e34a serve starts and ends: a socket handed over as systemd does (from
# this harness), a Unix socket, IPv6, its options, SIGTERM and SIGINT with
# requests in flight, and the bound on the end.
import http.client
import os
import re
import signal
import socket
import stat
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serveharness as h  # noqa: E402

HEAD = "POST %s HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: %d\r\n\r\n"


class UnixConnection(http.client.HTTPConnection):
    def __init__(self, path, timeout=60):
        super().__init__("localhost", timeout=timeout)
        self.path = path

    def connect(self):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(self.timeout)
        self.sock.connect(self.path)


def handing_over(sock, count="1", pid=True):
    """What systemd does before it starts a socket-activated service: the
    socket as descriptor 3, LISTEN_FDS and (in the child) LISTEN_PID."""
    fd = sock.fileno()

    def child():
        os.dup2(fd, 3)
        os.set_inheritable(3, True)
        os.environ["LISTEN_FDS"] = count
        os.environ["LISTEN_PID"] = str(os.getpid()) if pid else "1"
    return child


class Activation(unittest.TestCase):
    def test_handed_over(self):
        listening = socket.socket()
        listening.bind(("127.0.0.1", 0))
        listening.listen(16)
        port = listening.getsockname()[1]
        server = h.Server(listen=False, pass_fds=(3,), preexec_fn=handing_over(listening))
        listening.close()  # only the service holds it now
        try:
            self.assertIn("listening on the socket from systemd", server.log())
            server.port = port
            body = h.read(os.path.join(h.EXAMPLES, "return.json"))
            self.assertEqual(server.post("/v1/xml", body).body,
                             h.e34a("xml", os.path.join(h.EXAMPLES, "return.json"))[1])
        finally:
            self.assertEqual(server.stop(), 0)
        h.assert_log_clean(self, server)

    def test_refused(self):
        listening = socket.socket()
        listening.bind(("127.0.0.1", 0))
        listening.listen(16)
        table = [
            (("--listen", "127.0.0.1:0"), handing_over(listening), "--listen and --socket are not taken"),
            ((), handing_over(listening, "2"), "one listening stream socket is needed"),
        ]
        for options, preexec, message in table:
            with self.subTest(message=message):
                server = h.Server(*options, listen=False, pass_fds=(3,), preexec_fn=preexec, expect_start=False)
                self.assertEqual(server.wait(), 2)
                self.assertIn(message, server.log())
        # A descriptor 3 that is no listening socket.
        read_end, write_end = os.pipe()

        def pipe_as_3():
            os.dup2(read_end, 3)
            os.environ["LISTEN_FDS"] = "1"
            os.environ["LISTEN_PID"] = str(os.getpid())
        server = h.Server(listen=False, pass_fds=(3,), preexec_fn=pipe_as_3, expect_start=False)
        self.assertEqual(server.wait(), 2)
        self.assertIn("one listening stream socket is needed", server.log())
        os.close(read_end)
        os.close(write_end)
        listening.close()


class UnixSocket(unittest.TestCase):
    def test_socket(self):
        with h.temporary_folder() as folder:
            path = os.path.join(folder, "e34a.sock")
            server = h.Server("--socket", path, listen=False)
            try:
                self.assertEqual(server.address, "unix:" + path)
                self.assertTrue(stat.S_ISSOCK(os.stat(path).st_mode))
                connection = UnixConnection(path)
                body = h.read(os.path.join(h.EXAMPLES, "return.xml"))
                h.remember(body)
                connection.request("POST", "/v1/json", body, {"Content-Type": "application/xml"})
                response = connection.getresponse()
                self.assertEqual(response.status, 200)
                self.assertEqual(response.read(), h.e34a("json", os.path.join(h.EXAMPLES, "return.xml"))[1])
                connection.close()
                # A second service cannot take a socket in use.
                second = h.Server("--socket", path, listen=False, expect_start=False)
                self.assertEqual(second.wait(), 2)
                self.assertIn("is in use by another service", second.log())
            finally:
                self.assertEqual(server.stop(), 0)
            self.assertFalse(os.path.exists(path), "the socket is removed at the end")
            h.assert_log_clean(self, server)

            # One left behind by a service that is gone is replaced.
            stale = socket.socket(socket.AF_UNIX)
            stale.bind(path)
            stale.close()
            server = h.Server("--socket", path, listen=False)
            self.assertEqual(server.stop(), 0)
            # Anything else at the path stays.
            with open(path, "w") as f:
                f.write("mine")
            server = h.Server("--socket", path, listen=False, expect_start=False)
            self.assertEqual(server.wait(), 2)
            self.assertIn("exists and is no socket", server.log())
            self.assertEqual(open(path).read(), "mine")


class Options(unittest.TestCase):
    def test_ipv6(self):
        try:
            probe = socket.socket(socket.AF_INET6)
            probe.bind(("::1", 0))
            probe.close()
        except OSError:
            self.skipTest("no IPv6 loopback")
        server = h.Server("--listen", "[::1]:0", listen=False)
        try:
            self.assertRegex(server.address, r"^http://\[::1\]:\d+$")
            port = int(server.address.rsplit(":", 1)[1])
            connection = http.client.HTTPConnection("::1", port, timeout=60)
            connection.request("GET", "/healthz")
            self.assertEqual(connection.getresponse().status, 200)
            connection.close()
        finally:
            self.assertEqual(server.stop(), 0)

    def test_refused(self):
        busy = socket.socket()
        busy.bind(("127.0.0.1", 0))
        busy.listen(1)
        taken = "127.0.0.1:%d" % busy.getsockname()[1]
        # Mistakes on the command line, said as every command's; then what
        # the service itself cannot do.
        usage = [
            (["--jobs", "0"], "option '--jobs' needs a number from 1 to 1024, not '0'"),
            (["-j", "x"], "option '-j' needs a number from 1 to 1024, not 'x'"),
            (["--max-size", "12Q"], "option '--max-size' needs a number of bytes, not '12Q'"),
            (["--read-timeout", "-1"], "option '--read-timeout' needs a number from 1 to 86400, not '-1'"),
            (["--listen", "127.0.0.1:0", "--socket", "x.sock"], "options '--listen' and '--socket' exclude each other"),
            (["--frobnicate"], "unknown option '--frobnicate'"),
            (["extra"], "serve takes no arguments, only options: 'extra'"),
        ]
        for options, message in usage:
            with self.subTest(options=options):
                code, out, err = h.e34a("serve", *options)
                self.assertEqual(code, 2)
                self.assertEqual(out, b"")
                self.assertEqual(err.decode(), "%s: %s\nTry '%s serve --help'.\n" % (h.NAME, message, h.NAME))
        table = [
            (["--listen", "localhost:80"], "--listen needs ADDRESS:PORT with a numeric address (127.0.0.1:8034, "
                                          "[::1]:8034), not 'localhost:80'"),
            (["--listen", "127.0.0.1"], "--listen needs ADDRESS:PORT with a numeric address (127.0.0.1:8034, "
                                        "[::1]:8034), not '127.0.0.1'"),
            (["--listen", taken], "cannot listen on " + taken + ": address already in use"),
            (["--socket", "/" + "x" * 200], "--socket needs a path of 1 to 107 bytes"),
        ]
        for options, message in table:
            with self.subTest(options=options):
                code, out, err = h.e34a("serve", *options)
                self.assertEqual(code, 2)
                self.assertEqual(out, b"")
                self.assertEqual(err.decode(), h.NAME + ": serve: " + message + "\n")
        busy.close()

    def test_help(self):
        code, out, err = h.e34a("serve", "--help")
        self.assertEqual((code, err), (0, b""))
        text = out.decode()
        self.assertTrue(text.startswith("Usage: %s serve [OPTIONS]\n" % h.NAME))
        for option in ["--listen ADDR:PORT", "--socket PATH", "-j, --jobs N", "--max-size BYTES",
                       "--max-connections N", "--max-requests N", "--read-timeout S", "--idle-timeout S",
                       "--shutdown-timeout S"]:
            # Set off from its text by a space, or on a line of its own.
            self.assertRegex(text, "\n  " + re.escape(option) + "[ \n]")
        default = re.search(rb"The default, (\d+),", h.e34a("xml", "--help")[1]).group(1).decode()
        self.assertIn("The default, %s," % default, " ".join(text.split()))
        code, out, _ = h.e34a("--help")
        self.assertIn(b"\n  serve     ", out)
        # Each option is in the manual page too, as one that serve takes.
        manual = h.read(os.path.join(os.path.dirname(h.E34A), h.NAME + ".1")).decode()
        self.assertIn("\n.SS serve\n", manual)
        options = manual.split("\n.SH OPTIONS\n")[1].split("\n.SH ")[0]
        for option in ["--listen", "--socket", "--jobs", "--max-size", "--max-connections", "--max-requests",
                       "--read-timeout", "--idle-timeout", "--shutdown-timeout"]:
            entry = options.split(option.replace("-", "\\-") + "\\fR", 1)[1].split("\n.TP\n")[0]
            self.assertIn("serve", " ".join(entry.split()))


class Ending(unittest.TestCase):
    def test_signals(self):
        for sig in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=sig):
                server = h.Server("-j", "1")
                self.assertEqual(server.get("/healthz").status, 200)
                self.assertTrue(server.wait_log(" GET /healthz 200 "))
                self.assertEqual(server.stop(sig), 0)
                self.assertTrue(server.log().endswith("e34a serve: stopping: 0 requests in flight\n"
                                                      "e34a serve: stopped\n"))

    def test_bound(self):
        """A request that never completes does not keep the service: it ends
        after --shutdown-timeout, with status 1."""
        server = h.Server("-j", "1", "--shutdown-timeout", "1", "--read-timeout", "600")
        sock = server.raw((HEAD % ("/v1/json", 100)).encode() + b"{")
        server.wait_for(lambda m: m["e34a_http_requests_in_flight"] == 2, "the request in flight")
        started = time.monotonic()
        server.proc.send_signal(signal.SIGTERM)
        self.assertEqual(server.wait(), 1)
        self.assertLess(time.monotonic() - started, 30)
        self.assertIn("e34a serve: stopped with 1 requests unanswered\n", server.log())
        sock.close()

    def test_second_signal(self):
        """A second SIGTERM while requests are in flight ends at once."""
        server = h.Server("-j", "1", "--shutdown-timeout", "600", "--read-timeout", "600")
        sock = server.raw((HEAD % ("/v1/json", 100)).encode() + b"{")
        server.wait_for(lambda m: m["e34a_http_requests_in_flight"] == 2, "the request in flight")
        server.proc.send_signal(signal.SIGTERM)
        self.assertTrue(server.wait_log("stopping: 1 requests in flight"))
        server.proc.send_signal(signal.SIGTERM)
        self.assertEqual(server.wait(), 1)
        self.assertIn("stopped with 1 requests unanswered", server.log())
        sock.close()


if __name__ == "__main__":
    h.main([Activation, UnixSocket, Options, Ending])
