# SPDX-FileCopyrightText: 2026 The formkern authors
# SPDX-License-Identifier: LGPL-2.1-or-later
# What the tests of e34a serve share: the server as a process on 127.0.0.1,
# requests by http.client and raw sockets, the returns they send, e34a itself
# for the bytes to expect, and the check that the log holds none of it.
import http.client
import json
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

E34A = os.environ.get("E34A", "")
# The name the program gives itself: e34a, or e34a-qt6 in the Qt 6 build.
NAME = os.path.basename(E34A)
SOURCE_DIR = os.environ.get("FORMKERN_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(SOURCE_DIR, "tests", "data")
EXAMPLES = os.path.join(SOURCE_DIR, "examples")

# Every answer of every server of this process, for the check against the
# OpenAPI description: (method, path, status, headers, body).
RECORDS = []
# Every text of a return, and every path, that a test sent: none may reach
# a log.
SENT = set()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def e34a(*arguments, stdin=None, language=None, cwd=None):
    """Runs e34a (with `language`, "en" or "de", in a locale of that
    language); its exit status, standard output and standard error."""
    env = None
    if language is not None:
        env = {k: v for k, v in os.environ.items() if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
        env["LANG"] = "de_DE.UTF-8" if language == "de" else "C"
    run = subprocess.run([E34A] + list(arguments), input=stdin, capture_output=True, timeout=120, env=env, cwd=cwd)
    return run.returncode, run.stdout, run.stderr


# ---- what a return holds ----------------------------------------------------


def _texts_of_json(value, found):
    if isinstance(value, dict):
        for key, item in value.items():
            if key in ("value", "alias") and isinstance(item, str):
                found.add(item)
            else:
                _texts_of_json(item, found)
    elif isinstance(value, list):
        for item in value:
            _texts_of_json(item, found)


def texts_of(body):
    """The values and aliases of a saved return, or the texts and aliases of
    an ELSTER document."""
    found = set()
    try:
        text = body.decode("utf-8")
    except UnicodeDecodeError:
        text = body.decode("iso-8859-15")
    try:
        _texts_of_json(json.loads(text), found)
    except ValueError:
        found.update(re.findall(r">([^<>]+)<", text))
        found.update(re.findall(r'alias="([^"]*)"', text))
    return found


def remember(body):
    for text in texts_of(body):
        # A short number could be a size or a time in the log by chance;
        # what holds a letter, or an identification number, cannot.
        text = text.strip()
        if (len(text) >= 5 and re.search(r"[^\W\d_]", text)) or re.fullmatch(r"\d{11,}", text):
            SENT.add(text)


PATHS = {"/v1/xml", "/v1/json", "/v1/check", "/v1/diff", "/v1/batch", "/v1/template", "/v1/schema",
         "/openapi.json", "/healthz", "/metrics"}


def remember_path(target):
    """A path the service does not have, and the query's values, are the
    client's text."""
    path, _, query = target.partition("?")
    if path not in PATHS and len(path) >= 5:
        SENT.add(path)
    for item in query.split("&"):
        for part in item.split("="):
            # Not the words the log has of its own ("template").
            if len(part) >= 6 and re.search(r"[^\W\d_]", part) and not any(part in p for p in PATHS):
                SENT.add(part)


# ---- the server -------------------------------------------------------------


class Reply:
    def __init__(self, status, headers, body):
        self.status = status
        self.headers = headers  # lower-case names
        self.body = body

    def json(self):
        return json.loads(self.body.decode("utf-8"))

    def type(self):
        return self.headers.get("content-type", "").split(";")[0].strip()

    def __repr__(self):
        return "<%d %s %r>" % (self.status, self.type(), self.body[:300])


class Server:
    """e34a serve on a free port of 127.0.0.1 (or as told), its log read as
    it comes."""

    def __init__(self, *options, listen=True, env=None, pass_fds=(), preexec_fn=None, expect_start=True):
        arguments = [E34A, "serve"] + (["--listen", "127.0.0.1:0"] if listen else []) + list(options)
        # Without `env` the server inherits the environment as it is when it
        # starts, which preexec_fn may still change (LISTEN_PID).
        self.proc = subprocess.Popen(arguments, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, env=env, pass_fds=pass_fds,
                                     preexec_fn=preexec_fn)
        self.lines = []
        self._reader = threading.Thread(target=self._read, daemon=True)
        first = self.proc.stderr.readline().decode("utf-8", "replace")
        self.lines.append(first)
        self._reader.start()
        self.port = None
        self.address = None
        match = re.search(r"listening on (\S+)", first)
        if expect_start and not match:
            self.proc.wait(30)
            raise AssertionError("e34a serve did not start: %r" % self.log())
        if match:
            self.address = match.group(1)
            port = re.search(r"^http://127\.0\.0\.1:(\d+)$", self.address)
            self.port = int(port.group(1)) if port else None

    def _read(self):
        for line in self.proc.stderr:
            self.lines.append(line.decode("utf-8", "replace"))

    def log(self):
        return "".join(self.lines)

    def wait_log(self, text, timeout=60):
        """Whether the log comes to hold `text` (a request's line follows
        its answer)."""
        deadline = time.monotonic() + timeout
        while text not in self.log():
            if time.monotonic() > deadline:
                return False
            time.sleep(0.01)
        return True

    def stop(self, sig=signal.SIGTERM, timeout=60):
        if self.proc.poll() is None:
            self.proc.send_signal(sig)
        return self.wait(timeout)

    def wait(self, timeout=60):
        """The exit status, once the server has ended by itself."""
        code = self.proc.wait(timeout)
        self._reader.join(timeout)
        self.proc.stdout.close()
        self.proc.stderr.close()
        return code

    def connection(self, timeout=60):
        return http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)

    def request(self, method, path, body=None, headers=None, connection=None, record=True):
        if body is not None:
            remember(body)
        remember_path(path)
        own = connection is None
        connection = connection or self.connection()
        try:
            connection.request(method, path, body=body, headers=headers or {})
            response = connection.getresponse()
            reply = Reply(response.status, {k.lower(): v for k, v in response.getheaders()}, response.read())
        finally:
            if own:
                connection.close()
        if record:
            # The media type of the body it answered, for the description's check.
            given = {k.lower(): v for k, v in (headers or {}).items()}.get("content-type")
            reply.body_type = given.split(";")[0].strip().lower() if body is not None and given else None
            RECORDS.append((method, path.split("?")[0], reply))
        return reply

    def post(self, path, body, content_type="application/json", headers=None, **kw):
        all_headers = {"Content-Type": content_type} if content_type else {}
        all_headers.update(headers or {})
        return self.request("POST", path, body, all_headers, **kw)

    def get(self, path, headers=None, **kw):
        return self.request("GET", path, None, headers, **kw)

    def raw(self, data, timeout=30):
        """A socket that has sent `data`."""
        s = socket.create_connection(("127.0.0.1", self.port), timeout=timeout)
        if data:
            s.sendall(data)
        return s

    def metrics(self):
        """The metrics as {name{labels}: value}."""
        values = {}
        reply = self.get("/metrics", record=False)
        # Its own end, so that what follows sees it gone from the requests
        # in flight.
        self.wait_log(" %s GET /metrics 200 " % reply.headers["x-request-id"])
        for line in reply.body.decode().splitlines():
            if line and not line.startswith("#"):
                name, value = line.rsplit(" ", 1)
                values[name] = float(value)
        return values

    def wait_for(self, condition, what, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition(self.metrics()):
                return
            time.sleep(0.02)
        raise AssertionError("the server never reached: " + what)


def read_reply(sock, method="GET"):
    """A whole HTTP answer from a raw socket (to a request of `method`);
    None when the server closed the connection without one."""
    response = http.client.HTTPResponse(sock, method=method)
    try:
        response.begin()
    except (http.client.RemoteDisconnected, ConnectionResetError, http.client.BadStatusLine):
        return None
    reply = Reply(response.status, {k.lower(): v for k, v in response.getheaders()}, response.read())
    return reply


def closed_by_server(sock, timeout=60):
    """Whether the server ends the connection within `timeout` seconds
    (reading and dropping whatever it still sends)."""
    sock.settimeout(timeout)
    try:
        while sock.recv(65536):
            pass
        return True
    except (ConnectionResetError, BrokenPipeError):
        return True
    except socket.timeout:
        return False


def assert_log_clean(test, server):
    """No text of a return that was sent, and no path of a client's own,
    is in the server's log."""
    log = server.log()
    for text in SENT:
        test.assertNotIn(text, log, "a text of a request is in the log")


def temporary_folder():
    return tempfile.TemporaryDirectory(prefix="e34a-serve-")


def main(test_classes):
    """Runs the classes' tests in order; the path of e34a is the first
    argument (or $E34A)."""
    import unittest

    global E34A, NAME
    if len(sys.argv) > 1:
        E34A = sys.argv.pop(1)
    os.environ["E34A"] = E34A
    NAME = os.path.basename(E34A)
    if not os.access(E34A, os.X_OK):
        sys.exit("usage: %s PATH-OF-E34A" % sys.argv[0])
    try:
        import jsonschema  # noqa: F401
    except ImportError:
        sys.exit("the tests of e34a serve need Debian's python3-jsonschema (apt-get install python3-jsonschema)")
    suite = unittest.TestSuite()
    loader = unittest.TestLoader()
    for cls in test_classes:
        suite.addTests(loader.loadTestsFromTestCase(cls))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)


# ---- returns to send --------------------------------------------------------


def _changed(change):
    saved = json.loads(read(os.path.join(EXAMPLES, "return.json")))
    change(saved["E34a"]["Anl_34a_Array"][0]["Betr_Array"][0], saved)
    return json.dumps(saved, ensure_ascii=False, indent=1).encode("utf-8")


def _limits(business, saved):
    business["Betrieb"]["value"] = "0"
    business["E2910001"]["value"] = "Quendolin Geheimname \u2603"


def _lost(business, saved):
    business["E2910002"]["valeu"] = "Zwergenweg 7"
    business["Beg_Betr"]["E2910061"]["value"] = "12x"


def _bom(business, saved):
    business["E2910001"]["value"] = "\ufeffFirma Zwergenstich"
    business["E2910001"]["alias"] = "Kundennummer Alraune"


def _twice():
    text = read(os.path.join(EXAMPLES, "return.json")).decode("utf-8")
    return text.replace('"Betrieb": { "value": "1" },',
                        '"Betrieb": { "value": "1" }, "Betrieb": { "value": "2" },', 1).encode("utf-8")


def with_businesses(numbers):
    """A saved return of a business for each of `numbers`, in their order,
    each a copy of the example's with that number and a name of its own."""
    saved = json.loads(read(os.path.join(EXAMPLES, "return.json")))
    annex = saved["E34a"]["Anl_34a_Array"][0]
    first = annex["Betr_Array"][0]
    annex["Betr_Array"] = []
    for number in numbers:
        business = json.loads(json.dumps(first))
        business["Betrieb"]["value"] = str(number)
        business["E2910001"]["value"] = "Betrieb Nummer %d der Familie Quendolin" % number
        annex["Betr_Array"].append(business)
    return json.dumps(saved, ensure_ascii=False, indent=4).encode("utf-8")


def large_return(businesses):
    """A saved return of `businesses` businesses (at most 999)."""
    return with_businesses(range(1, businesses + 1))


def latin9_document():
    """The example's document in ISO-8859-15, as some programs file it."""
    text = read(os.path.join(EXAMPLES, "return.xml")).decode("utf-8")
    text = text.replace('encoding="UTF-8"', 'encoding="ISO-8859-15"', 1)
    return text.encode("iso-8859-15")


def two_forms_document():
    """The example's document twice in one envelope: the second is not
    taken over."""
    declaration, rest = read(os.path.join(EXAMPLES, "return.xml")).decode("utf-8").split("?>", 1)
    form = rest.strip()
    return (declaration + "?>\n<Daten>" + form + form.replace("Erika", "Quendolin") + "</Daten>\n").encode("utf-8")


def cases():
    """(name, body, media type): returns of every kind e34a tells apart, and
    bodies that are none."""
    template = e34a("template")[1]
    return [
        ("example", read(os.path.join(EXAMPLES, "return.json")), "application/json"),
        ("example document", read(os.path.join(EXAMPLES, "return.xml")), "application/xml"),
        ("full", read(os.path.join(DATA, "full-return.json")), "application/json"),
        ("full document", read(os.path.join(DATA, "full-return.xml")), "text/xml"),
        ("partial", read(os.path.join(DATA, "partial-return.json")), "application/json"),
        ("partial document", read(os.path.join(DATA, "partial-return.xml")), "application/xml"),
        ("template", template, "application/json"),
        ("breaks limits", _changed(_limits), "application/json"),
        ("not taken over", _changed(_lost), "application/json"),
        ("byte order mark", _changed(_bom), "application/json"),
        ("key twice", _twice(), "application/json"),
        ("ISO-8859-15 document", latin9_document(), "application/xml"),
        ("document told by content", read(os.path.join(EXAMPLES, "return.xml")), "application/json"),
        ("two forms", two_forms_document(), "application/xml"),
        ("no return", b'{"Erklaerung": {"value": "Quendolin"}}', "application/json"),
        ("not JSON", b'{"E34a": {"Version": 2021, ', "application/json"),
        ("empty", b"", "application/json"),
        ("not well-formed", b"<E34a><Anl_34a>Quendolin</E34a>", "application/xml"),
        ("document type declaration",
         b'<?xml version="1.0"?><!DOCTYPE E34a [<!ENTITY x "Quendolin">]><E34a>&x;</E34a>', "application/xml"),
        ("large", large_return(400), "application/json"),
    ]
