# SPDX-FileCopyrightText: 2026 The formkern authors
# SPDX-License-Identifier: LGPL-2.1-or-later
# e34a serve's resources and errors, driven by http.client and curl against the
# running server: the same bytes as e34a, the languages, the batch, diff and
# the schemas, every error as a problem, and every answer checked against the
# OpenAPI description.
import base64
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serveharness as h  # noqa: E402

SERVER = None  # the server most tests share
OPERATIONS = [("xml", []), ("xml", ["indent"]), ("xml", ["unchecked"]), ("json", []), ("json", ["complete"]),
              ("check", [])]


def setUpModule():
    global SERVER
    SERVER = h.Server("-j", "2")


def entry(body):
    """A return in a JSON body: its text, or its bytes for one that is not
    UTF-8."""
    try:
        return body.decode("utf-8")
    except UnicodeDecodeError:
        return {"base64": base64.b64encode(body).decode()}


def query(options):
    return "?" + "&".join(o + "=1" for o in options) if options else ""


def lines_of(findings, warnings=()):
    """The findings as e34a check prints them."""
    lines = ["E34a: not taken over: " + w for w in warnings]
    for f in findings:
        place = " (line %d, column %d)" % (f["line"], f["column"]) if f["line"] > 0 else ""
        lines.append(f["pathText"] + ": " + f["message"] + place)
    return lines


class Expected:
    """What e34a says of one body, run on it as a file."""

    def __init__(self, folder, name, body):
        self.path = os.path.join(folder, re.sub(r"\W", "-", name))
        with open(self.path, "wb") as f:
            f.write(body)

    def run(self, operation, options):
        return h.e34a(operation, *["--" + o for o in options], self.path)

    def messages(self, stderr):
        """e34a's lines on standard error without its name and the file name."""
        text = stderr.decode("utf-8").replace(self.path + ": ", "").replace(self.path + " ", "")
        prefix = h.NAME + ": "
        return [line[len(prefix):] if line.startswith(prefix) else line.strip() for line in text.splitlines()]


class SameBytes(unittest.TestCase):
    """Each body, each operation: the service answers what e34a writes."""

    def test_operations(self):
        with h.temporary_folder() as folder:
            for name, body, media in h.cases():
                expected = Expected(folder, name, body)
                for operation, options in OPERATIONS:
                    with self.subTest(case=name, operation=operation, options=options):
                        self.compare(expected, body, media, operation, options)

    def compare(self, expected, body, media, operation, options):
        code, out, err = expected.run(operation, options)
        reply = SERVER.post("/v1/" + operation + query(options), body, media)
        if operation == "check" and code in (0, 1):
            # The report of check --format json, the body as standard input;
            # it holds what check prints.
            self.assertEqual(reply.status, 200, reply)
            self.assertEqual(reply.body, h.e34a("check", "--format", "json", "-", stdin=body, language="en")[1])
            result = reply.json()
            self.assertEqual(result["status"], code)
            self.assertEqual(lines_of(result["findings"], result["warnings"]), out.decode("utf-8").splitlines())
            self.assertEqual(reply.headers["content-language"], "en")
            return
        if code == 0:
            self.assertEqual(reply.status, 200, reply)
            self.assertEqual(reply.body, out)
            self.assertEqual(reply.type(), "application/xml" if operation == "xml" else "application/json")
            return
        self.assertEqual(reply.status, 422, reply)
        self.assertEqual(reply.type(), "application/problem+json")
        problem = reply.json()
        messages = expected.messages(err)
        if problem["type"].endswith(":not-a-return"):
            self.assertEqual(code, 2)
            (whole,) = problem["findings"]
            place = " (line %d, column %d)" % (whole["line"], whole["column"]) if whole["line"] > 0 else ""
            self.assertEqual([whole["message"] + place], messages)
            self.assertEqual(problem["detail"], "The request's body " + messages[0])
        elif problem["type"].endswith(":not-taken-over"):
            self.assertEqual(code, 2)
            self.assertIn("cannot be taken over completely", messages[0])
            self.assertEqual(lines_of(problem["findings"], problem.get("warnings", [])), messages[1:])
        else:
            self.assertEqual(problem["type"], "urn:formkern:e34a:problem:breaks-limits")
            self.assertEqual((operation, code), ("xml", 1))
            self.assertEqual(lines_of(problem["findings"]), messages[1:])

    def test_check_german(self):
        """A German request's report is e34a's in a German locale."""
        german = 0
        for name, body, media in h.cases():
            code, out, _ = h.e34a("check", "--format", "json", "-", stdin=body, language="de")
            if code == 2:
                continue
            with self.subTest(case=name):
                reply = SERVER.post("/v1/check", body, media, headers={"Accept-Language": "de"})
                self.assertEqual((reply.status, reply.body), (200, out))
                self.assertEqual(reply.headers["content-language"], "de")
                german += "ist keine Betriebsnummer".encode() in out
        self.assertGreater(german, 0)

    def test_template(self):
        reply = SERVER.get("/v1/template")
        self.assertEqual(reply.status, 200)
        self.assertEqual(reply.body, h.e34a("template")[1])

    def test_curl(self):
        """curl: a saved return from a file, a document from standard input."""
        curl = shutil.which("curl")
        self.assertIsNotNone(curl, "curl is needed (apt-get install curl)")
        example = os.path.join(h.EXAMPLES, "return.json")
        h.remember(h.read(example))
        base = "http://127.0.0.1:%d" % SERVER.port
        out = subprocess.run([curl, "-sS", "--fail", "-H", "Content-Type: application/json", "--data-binary",
                              "@" + example, base + "/v1/xml?indent=1"], capture_output=True, timeout=60)
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertEqual(out.stdout, h.e34a("xml", "--indent", example)[1])
        document = h.read(os.path.join(h.EXAMPLES, "return.xml"))
        out = subprocess.run([curl, "-sS", "-H", "Content-Type: application/xml", "-H", "Accept-Language: de",
                              "--data-binary", "@-", "-w", "%{http_code}", base + "/v1/check"], input=document,
                             capture_output=True, timeout=60)
        report = h.e34a("check", "--format", "json", "-", stdin=document, language="de")[1]
        self.assertIn(b'"findings": [\n    ],', report)
        self.assertEqual(out.stdout, report + b"200")


class Readme(unittest.TestCase):
    """The examples of the README's "Running as a service", run as they
    stand against the server (its port for 8034, the example for
    return.json)."""

    def section(self):
        text = h.read(os.path.join(h.SOURCE_DIR, "README.md")).decode("utf-8")
        return text.split("\n## Running as a service\n")[1].split("\n## ")[0]

    def run_python(self, path):
        code = re.search(r"```python\n(.*?)```", self.section(), re.S).group(1)
        code = code.replace("8034", str(SERVER.port)).replace('"return.json"', repr(path))
        h.remember(h.read(path))
        run = subprocess.run(["/usr/bin/python3", "-c", code], capture_output=True, timeout=60)
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        return run.stdout.decode("utf-8")

    def test_python(self):
        # A clean return has no findings.
        self.assertEqual(self.run_python(os.path.join(h.DATA, "partial-return.json")), "")
        with h.temporary_folder() as folder:
            path = os.path.join(folder, "return.json")
            with open(path, "wb") as f:
                f.write(dict((c[0], c[1]) for c in h.cases())["breaks limits"])
            self.assertIn("E34a/Anl_34a[1]/Betr[1]/Betrieb 0 ist keine Betriebsnummer von 1 bis 999\n",
                          self.run_python(path))
            with open(path, "wb") as f:
                f.write(b"{}")
            self.assertEqual(self.run_python(path), "422 Keine Erklärung Der Inhalt der Anfrage enthält keine "
                             "Erklärung E34A: der Schlüssel „E34a“ fehlt\n")

    def test_curl(self):
        command = re.search(r"```sh\n(curl .*?)```", self.section(), re.S).group(1)
        command = command.replace("8034", str(SERVER.port))
        with h.temporary_folder() as folder:
            shutil.copy(os.path.join(h.EXAMPLES, "return.json"), folder)
            run = subprocess.run(["/bin/sh", "-c", command], cwd=folder, capture_output=True, timeout=60)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual(h.read(os.path.join(folder, "return.xml")),
                             h.e34a("xml", "--indent", os.path.join(h.EXAMPLES, "return.json"))[1])


class Languages(unittest.TestCase):
    """Accept-Language chooses German or English, request by request."""

    GERMAN = "0 ist keine Betriebsnummer von 1 bis 999"
    ENGLISH = "0 is not a business number from 1 to 999"

    def test_negotiation(self):
        body = dict((c[0], c[1]) for c in h.cases())["breaks limits"]
        table = [
            (None, "en"), ("de", "de"), ("DE", "de"), ("de-DE,de;q=0.9,en;q=0.8", "de"),
            ("en-US,en;q=0.9,de;q=0.8", "en"), ("fr", "en"), ("fr, de;q=0.5", "de"), ("de;q=0, en", "en"),
            ("*", "en"), ("en;q=0.5, de-AT;q=0.7", "de"), ("de;q=bogus", "en"), (",;;q=,de", "de"),
        ]
        for header, language in table:
            with self.subTest(header=header):
                headers = {"Accept-Language": header} if header is not None else {}
                reply = SERVER.post("/v1/check", body, headers=headers)
                self.assertEqual(reply.headers["content-language"], language)
                messages = [f["message"] for f in reply.json()["findings"]]
                self.assertIn(self.GERMAN if language == "de" else self.ENGLISH, messages)
                problem = SERVER.post("/v1/xml", body, headers=headers).json()
                self.assertEqual(problem["title"], "Erklärung verletzt Grenzen" if language == "de"
                                 else "Return breaks limits")

    def test_every_message_german(self):
        """Every message of the service has its German in e34a_serve_de.ts
        (one without would answer English to a German request)."""
        folder = os.path.join(h.SOURCE_DIR, "cli", "serve")
        code = h.read(os.path.join(folder, "handler.cpp")).decode("utf-8")
        literal = r'"((?:[^"\\]|\\.)*)"'
        sources = set(re.findall(r"\btr\(\s*" + literal, code))
        sources |= set(re.findall(r'QT_TRANSLATE_NOOP\("Serve",\s*' + literal, code))
        sources = {s.replace('\\"', '"') for s in sources}
        catalogue = h.read(os.path.join(folder, "e34a_serve_de.ts")).decode("utf-8")
        import html
        translated = {html.unescape(m) for m in re.findall(r"<source>(.*?)</source>\s*<translation>[^<]+</translation>",
                                                           catalogue)}
        self.assertGreater(len(sources), 30)
        self.assertEqual(sorted(sources - translated), [])

    def test_languages_at_once(self):
        """Many requests of both languages in flight on all workers: each
        answer in its own language (a translator installed per request
        would change the others')."""
        body = dict((c[0], c[1]) for c in h.cases())["breaks limits"]
        failures = []

        def client(language):
            connection = SERVER.connection()
            for _ in range(60):
                reply = SERVER.post("/v1/check", body, headers={"Accept-Language": language},
                                    connection=connection, record=False)
                messages = [f["message"] for f in reply.json()["findings"]]
                if (self.GERMAN if language == "de" else self.ENGLISH) not in messages:
                    failures.append((language, messages))
            connection.close()

        threads = [threading.Thread(target=client, args=("de" if i % 2 else "en",)) for i in range(8)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        self.assertEqual(failures, [])


class Batch(unittest.TestCase):
    """Each entry of a batch gets what its own request would."""

    def test_entries_as_single_requests(self):
        named = h.cases()
        entries = [entry(body) for _, body, _ in named]
        body = json.dumps({"returns": entries}).encode()
        for operation, options in OPERATIONS:
            with self.subTest(operation=operation, options=options):
                q = "?operation=" + operation + "".join("&" + o + "=1" for o in options)
                reply = SERVER.post("/v1/batch" + q, body)
                self.assertEqual(reply.status, 200, reply)
                results = reply.json()["results"]
                self.assertEqual(len(results), len(named))
                for (name, single_body, media), result in zip(named, results):
                    single = SERVER.post("/v1/" + operation + query(options), single_body, media, record=False)
                    self.assertEqual(result["status"], single.status, name)
                    if single.status != 200:
                        problem = single.json()
                        problem.pop("requestId")
                        result["problem"].pop("requestId")
                        self.assertEqual(result["problem"], problem, name)
                    elif operation == "check":
                        self.assertEqual(result["report"], single.json(), name)
                    else:
                        text = result["document" if operation == "xml" else "return"]
                        self.assertEqual(text.encode("utf-8"), single.body, name)

    def test_refused(self):
        table = [
            ("?operation=json", b'{"returns": ', "application/json", "is not JSON"),
            ("?operation=json", b'["a"]', "application/json", "one member"),
            ("?operation=json", b'{"returns": [], "more": 1}', "application/json", "one member"),
            ("?operation=json", b'{"returns": {}}', "application/json", "one member"),
            ("?operation=json", b'{"returns": [1]}', "application/json", "Entry 0 "),
            ("?operation=json", b'{"returns": [],\n "returns": ["{}"]}', "application/json",
             'gives the key "returns" twice in one object (line 2, column 2)'),
            ("?operation=json", b'{"returns": [{"base64": "", "base64": "e30="}]}', "application/json",
             'gives the key "base64" twice'),
            ("?operation=json", b'{"returns": ["", {"base64": "%%%"}]}', "application/json", "Entry 1 "),
            ("?operation=json", b'{"returns": [{"base64": "AA==", "more": 1}]}', "application/json", "Entry 0 "),
            ("?operation=json", json.dumps({"returns": [""] * 10001}).encode(), "application/json",
             "at most 10000 returns"),
            ("", b'{"returns": []}', "application/json", '"operation" (xml, json or check) is missing'),
            ("?operation=template", b'{"returns": []}', "application/json", "takes xml, json or check"),
            ("?operation=json&indent=1", b'{"returns": []}', "application/json", 'json has no parameter "indent"'),
            ("?operation=check&unchecked", b'{"returns": []}', "application/json", "no parameter"),
        ]
        for q, body, media, detail in table:
            with self.subTest(query=q, body=body[:40]):
                reply = SERVER.post("/v1/batch" + q, body, media)
                self.assertEqual(reply.status, 400, reply)
                self.assertIn(detail, reply.json()["detail"])
        reply = SERVER.post("/v1/batch?operation=json", b'{"returns": []}', "application/xml")
        self.assertEqual(reply.status, 415)
        self.assertEqual(reply.headers["accept-post"], "application/json")
        reply = SERVER.post("/v1/batch?operation=check", b'{"returns": []}')
        self.assertEqual((reply.status, reply.json()), (200, {"results": []}))


class Differences(unittest.TestCase):
    """POST /v1/diff answers what e34a diff --format json writes for two
    files named before and after."""

    DELETED = (h.with_businesses([1, 2, 3, 4, 5]), h.with_businesses([1, 3, 4, 5]))

    def table(self):
        named = dict((c[0], c[1]) for c in h.cases())
        example = named["example"]
        return [
            ("deleted business", self.DELETED[0], self.DELETED[1]),
            ("businesses out of order", h.with_businesses([1, 2, 3]), h.with_businesses([3, 1, 2])),
            ("saved return and its document", named["full"], named["full document"]),
            ("reference returns", named["full"], named["partial document"]),
            ("ISO-8859-15 document", named["ISO-8859-15 document"], example),
            ("breaks limits", example, named["breaks limits"]),
            ("byte order mark", named["byte order mark"], example),
            ("equal", example, example),
        ]

    def diff(self, before, after, matching, language="en", record=True):
        """The service's answer, and what e34a says of the same two files."""
        h.remember(before)
        h.remember(after)
        body = json.dumps({"before": entry(before), "after": entry(after)}).encode()
        reply = SERVER.post("/v1/diff" + ("?by=" + matching if matching else ""), body,
                            headers={"Accept-Language": language}, record=record)
        with h.temporary_folder() as folder:
            for name, content in (("before", before), ("after", after)):
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(content)
            expected = h.e34a("diff", "--format", "json", *(["--by-number"] if matching == "number" else []),
                              "before", "after", language=language, cwd=folder)
        return reply, expected

    def test_same_bytes(self):
        for name, before, after in self.table():
            for matching in [None, "position", "number"]:
                with self.subTest(case=name, by=matching):
                    reply, (code, out, err) = self.diff(before, after, matching)
                    self.assertEqual((code, err), (0 if name in ("equal", "saved return and its document",
                                                                 "ISO-8859-15 document") else 1, b""))
                    self.assertEqual(reply.status, 200, reply)
                    self.assertEqual(reply.type(), "application/json")
                    self.assertEqual(reply.body, out)
                    self.assertEqual(reply.json()["status"], code)
                    self.assertNotIn("content-language", reply.headers)

    def test_deleted_business(self):
        """Business 2 of 5 deleted: by position each later business changes
        and the last is removed; by number one business is removed."""
        kinds = [(d["pathText"], d["kind"]) for d in self.diff(*self.DELETED, None)[0].json()["differences"]]
        self.assertEqual(kinds, [("E34a/Anl_34a[1]/Betr[%d]/%s" % (i, field), "Changed")
                                 for i in (2, 3, 4) for field in ("Betrieb", "E2910001")]
                         + [("E34a/Anl_34a[1]/Betr[5]", "EntryRemoved")])
        report = self.diff(*self.DELETED, "number")[0].json()
        self.assertEqual(report["matching"], "BusinessesByNumber")
        (removed,) = report["differences"]
        self.assertEqual((removed["pathText"], removed["kind"], removed["after"]),
                         ("E34a/Anl_34a[1]/Betr[2]", "EntryRemoved", None))
        self.assertEqual(removed["before"]["E2910001"]["value"], "Betrieb Nummer 2 der Familie Quendolin")
        moved = self.diff(h.with_businesses([1, 2, 3]), h.with_businesses([3, 1, 2]), "number")[0].json()
        self.assertEqual([(d["pathText"], d["kind"], d["before"], d["after"]) for d in moved["differences"]],
                         [("E34a/Anl_34a[1]/Betr[1]", "EntryMoved", 2, 0)])

    def test_refused_side(self):
        """A side that holds no return, or cannot be taken over completely:
        422 naming it, the first of the two as e34a refuses it."""
        named = dict((c[0], c[1]) for c in h.cases())
        example = named["example"]
        table = [
            (named["no return"], example, "before", "not-a-return"),
            (example, named["not JSON"], "after", "not-a-return"),
            (example, named["empty"], "after", "not-a-return"),
            (named["not well-formed"], named["no return"], "before", "not-a-return"),
            (example, named["not taken over"], "after", "not-taken-over"),
            (named["not taken over"], named["not JSON"], "before", "not-taken-over"),
            (example, named["two forms"], "after", "not-taken-over"),
            (named["key twice"], example, "before", "not-taken-over"),
        ]
        for before, after, side, kind in table:
            for language in ["en", "de"]:
                with self.subTest(side=side, kind=kind, after=after[:30], language=language):
                    reply, (code, out, err) = self.diff(before, after, None, language)
                    self.assertEqual((code, out), (2, b""))
                    report = json.loads(err)
                    self.assertEqual(report["file"], side)
                    self.assertEqual(reply.status, 422, reply)
                    self.assertEqual(reply.headers["content-language"], language)
                    problem = reply.json()
                    self.assertEqual((problem["type"], problem["side"]), ("urn:formkern:e34a:problem:" + kind, side))
                    if kind == "not-a-return":
                        (whole,) = problem["findings"]
                        self.assertEqual([whole], [f for f in report["findings"] if f["path"] == []])
                        self.assertIn(" " + whole["message"], report["error"])
                        place = ""
                        if whole["line"] > 0:
                            place = (" (line %d, column %d)" if language == "en" else " (Zeile %d, Spalte %d)") % (
                                whole["line"], whole["column"])
                        self.assertEqual(problem["detail"], ('"%s" in the request\'s body ' if language == "en"
                                                             else "\u201e%s\u201c im Inhalt der Anfrage ") % side
                                         + whole["message"] + place)
                    else:
                        self.assertEqual(problem["findings"], [f for f in report["findings"] if not f["takenOver"]])
                        self.assertIn(side, problem["detail"])

    def test_bodies(self):
        table = [
            (b'{"before": ', "is not JSON"),
            (b'[]', 'two members, the returns "before" and "after"'),
            (b'{"before": "{}"}', "two members"),
            (b'{"before": "{}", "after": "{}", "more": 1}', "two members"),
            (b'{"before": "{}", "later": "{}"}', "two members"),
            (b'{"before": 1, "after": "{}"}', '"before" is neither a text nor an object {"base64": text}'),
            (b'{"before": "{}", "after": {"base64": "%%%"}}', '"after" is neither'),
            (b'{"before": "{}", "after": {"base64": "e30=", "more": 1}}', '"after" is neither'),
            (b'{"before": "{}",\n "before": "{}", "after": "{}"}', 'gives the key "before" twice in one object (line 2'),
        ]
        for body, detail in table:
            with self.subTest(body=body):
                reply = SERVER.post("/v1/diff", body)
                self.assertEqual(reply.status, 400, reply)
                self.assertIn(detail, reply.json()["detail"])


class Schemas(unittest.TestCase):
    """GET /v1/schema answers what e34a schema writes."""

    def test_same_bytes(self):
        table = [("", "--json", "application/schema+json"), ("?format=json", "--json", "application/schema+json"),
                 ("?format=xsd", "--xsd", "application/xml"), ("?format=report", "--report", "application/schema+json"),
                 ("?format=Report", "--report", "application/schema+json")]
        for target, option, media in table:
            with self.subTest(target=target):
                reply = SERVER.get("/v1/schema" + target)
                self.assertEqual((reply.status, reply.type()), (200, media))
                code, out, _ = h.e34a("schema", option)
                self.assertEqual((code, reply.body), (0, out))
                self.assertNotIn("content-language", reply.headers)


class Errors(unittest.TestCase):
    """Every error a request's head can cause, each as a problem."""

    def assertProblem(self, reply, status, name):
        self.assertEqual(reply.status, status, reply)
        self.assertEqual(reply.type(), "application/problem+json")
        problem = reply.json()
        self.assertEqual(problem["status"], status)
        self.assertEqual(problem["type"], "urn:formkern:e34a:problem:" + name)
        self.assertEqual(problem["requestId"], reply.headers["x-request-id"])
        return problem

    def test_unknown_paths(self):
        for path in ["/", "/v1", "/v1/", "/v1/xml/", "/v2/xml", "/secret/Quendolin-Geheimname", "/V1/XML",
                     "/v1/xml%00", "/metrics/", "/%2e%2e/etc"]:
            with self.subTest(path=path):
                self.assertProblem(SERVER.get(path), 404, "not-found")
                self.assertProblem(SERVER.post(path, b"{}"), 404, "not-found")

    def test_methods(self):
        table = [(path, "POST") for path in ["/v1/xml", "/v1/json", "/v1/check", "/v1/diff", "/v1/batch"]] + \
                [(path, "GET") for path in ["/v1/template", "/v1/schema", "/openapi.json", "/healthz", "/metrics"]]
        for path, allowed in table:
            for method in ["GET", "POST", "PUT", "DELETE", "HEAD", "OPTIONS", "PATCH"]:
                if method == allowed:
                    continue
                with self.subTest(path=path, method=method):
                    reply = SERVER.request(method, path, b"{}" if method != "HEAD" else None,
                                           {"Content-Type": "application/json"})
                    self.assertEqual(reply.status, 405)
                    self.assertEqual(reply.headers["allow"], allowed)
                    if method != "HEAD":
                        self.assertProblem(reply, 405, "method-not-allowed")

    def test_media_types(self):
        body = h.read(os.path.join(h.EXAMPLES, "return.json"))
        for path in ["/v1/xml", "/v1/json", "/v1/check", "/v1/diff", "/v1/batch?operation=xml"]:
            for media in [None, "text/plain", "application/x-www-form-urlencoded", "multipart/form-data",
                          "application/jsonx", "json"]:
                with self.subTest(path=path, media=media):
                    reply = SERVER.post(path, body, media)
                    problem = self.assertProblem(reply, 415, "unsupported-media-type")
                    self.assertIn("no Content-Type" if media is None else media, problem["detail"])
                    self.assertIn("application/json", reply.headers["accept-post"])
        for media in ["application/json; charset=utf-8", "APPLICATION/JSON", "application/vnd.e34a+json",
                      "text/xml", "application/xml;charset=iso-8859-15", "application/atom+xml"]:
            with self.subTest(media=media):
                self.assertEqual(SERVER.post("/v1/json", body, media).status, 200)

    def test_parameters(self):
        table = [
            ("/v1/xml?indent=2", "takes 1, true, 0 or false"), ("/v1/xml?indent=1&indent=0", "given twice"),
            ("/v1/xml?complete=1", 'has no parameter "complete"'), ("/v1/json?indent", "no parameter"),
            ("/v1/check?unchecked=1", "no parameter"), ("/v1/xml?Quendolin=Geheimname", "no parameter"),
            ("/v1/diff?x=1", "no parameter"), ("/v1/diff?by=name", 'takes position or number, not "name"'),
            ("/v1/diff?by", 'takes position or number, not ""'), ("/v1/diff?by=number&by=number", "given twice"),
            ("/v1/diff?indent=1", "no parameter"), ("/v1/template?complete=1", "no parameter"),
            ("/v1/schema?format=yaml", 'takes json, xsd or report, not "yaml"'), ("/v1/schema?x=1", "no parameter"),
            ("/v1/schema?by=number", "no parameter"), ("/openapi.json?v=1", "no parameter"),
            ("/healthz?x", "no parameter"), ("/metrics?name=x", "no parameter"), ("/v1/xml?=1", "no parameter"),
        ]
        body = h.read(os.path.join(h.EXAMPLES, "return.json"))
        for target, detail in table:
            with self.subTest(target=target):
                path = target.split("?")[0]
                get = path in ("/v1/template", "/v1/schema", "/openapi.json", "/healthz", "/metrics")
                reply = SERVER.get(target) if get else SERVER.post(target, body)
                self.assertIn(detail, self.assertProblem(reply, 400, "bad-request")["detail"])
        for target in ["/v1/xml?indent=TRUE&unchecked=false", "/v1/xml?indent=", "/v1/json?complete=0"]:
            with self.subTest(target=target):
                self.assertEqual(SERVER.post(target, body).status, 200)

    def test_header_fields(self):
        """More than 100 fields, or more than 16384 bytes of them: 431 from
        the service, on every path."""
        many = {"X-Field-%d" % i: "x" for i in range(101)}
        large = {"X-Large": "x" * 16400}
        for path in sorted(h.PATHS):
            for headers in [many, large]:
                with self.subTest(path=path, fields=len(headers)):
                    reply = SERVER.request("POST" if path.startswith("/v1/") and path not in (
                        "/v1/template", "/v1/schema") else "GET", path, b"{}", headers)
                    self.assertProblem(reply, 431, "headers-too-large")
        self.assertEqual(SERVER.get("/healthz", {"X-Field-%d" % i: "x" for i in range(90)}).status, 200)

    def test_too_large(self):
        """A body larger than the bound: 413, unread when Content-Length says
        so, and after it when it comes in chunks."""
        server = h.Server("--max-size", "1K", "-j", "1")
        try:
            for path in ["/v1/xml", "/v1/json", "/v1/check", "/v1/diff", "/v1/batch?operation=json"]:
                with self.subTest(path=path):
                    # Only the head is sent: the answer comes without the body.
                    sock = server.raw(("POST %s HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                                       "Content-Length: 1025\r\n\r\n" % path).encode())
                    reply = h.read_reply(sock)
                    sock.close()
                    self.assertProblem(reply, 413, "content-too-large")
                    h.RECORDS.append(("POST", path.split("?")[0], reply))
            exact = b'{"E34a": {"Version": 2021}}'.ljust(1024)
            self.assertEqual(server.post("/v1/json", exact).status, 200)
            chunks = b"".join(b"%x\r\n%s\r\n" % (len(c), c) for c in [b" " * 600, b" " * 600]) + b"0\r\n\r\n"
            sock = server.raw(b"POST /v1/json HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                              b"Transfer-Encoding: chunked\r\n\r\n" + chunks)
            self.assertProblem(h.read_reply(sock), 413, "content-too-large")
            sock.close()
            self.assertEqual(server.metrics()["e34a_http_request_body_bytes_held"], 0)
        finally:
            server.stop()
            h.assert_log_clean(self, server)

    def test_overloaded(self):
        """Beyond the requests in flight, and beyond the bytes of bodies held:
        503 with Retry-After; health and metrics still answer."""
        server = h.Server("--max-requests", "2", "--max-size", "1000", "-j", "1")
        try:
            head = ("POST /v1/json HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                    "Content-Length: %d\r\n\r\n{")
            first = server.raw((head % 600).encode())
            server.wait_for(lambda m: m["e34a_http_request_body_bytes_held"] == 600, "one body held")
            # 600 of 1000 bytes held: a body of 500 is too much.
            reply = server.post("/v1/check", b" " * 500)
            self.assertProblem(reply, 503, "overloaded")
            self.assertEqual(reply.headers["retry-after"], "1")
            second = server.raw((head % 10).encode())
            server.wait_for(lambda m: m["e34a_http_requests_in_flight"] >= 3, "two requests in flight")
            for path in ["/v1/xml", "/v1/check", "/v1/diff", "/v1/batch?operation=check"]:
                reply = server.post(path, b"{}")
                self.assertProblem(reply, 503, "overloaded")
                self.assertEqual(reply.headers["retry-after"], "1")
            self.assertEqual(server.get("/healthz").status, 200)
            first.sendall(b" " * 599)
            self.assertEqual(h.read_reply(first).status, 422)
            second.sendall(b" " * 9)
            self.assertEqual(h.read_reply(second).status, 422)
            self.assertEqual(server.post("/v1/check", b'{"E34a": {"Version": 2021}}').status, 200)
        finally:
            server.stop()
            h.assert_log_clean(self, server)


class Service(unittest.TestCase):
    """Health, metrics, request ids, connections kept open."""

    def test_health(self):
        reply = SERVER.get("/healthz")
        self.assertEqual((reply.status, reply.json()), (200, {"status": "ok"}))

    def test_request_ids(self):
        ids = [SERVER.get("/healthz").headers["x-request-id"] for _ in range(20)]
        self.assertEqual(len(set(ids)), 20)
        for i in ids:
            self.assertRegex(i, r"^[0-9a-f]{8}-[0-9a-f]+$")
            self.assertTrue(SERVER.wait_log(" " + i + " GET /healthz 200 0 B in, 23 B out, "), i)

    def test_keep_alive(self):
        connection = SERVER.connection()
        body = h.read(os.path.join(h.EXAMPLES, "return.json"))
        expected = h.e34a("json", os.path.join(h.EXAMPLES, "return.json"))[1]
        for _ in range(50):
            self.assertEqual(SERVER.post("/v1/json", body, connection=connection).body, expected)
        connection.close()

    def test_metrics(self):
        before = SERVER.metrics()
        body = h.read(os.path.join(h.EXAMPLES, "return.json"))
        for _ in range(3):
            SERVER.post("/v1/xml", body)
        SERVER.get("/nothing-here")
        reply = SERVER.get("/metrics")
        self.assertEqual(reply.type(), "text/plain")
        self.assertIn("version=0.0.4", reply.headers["content-type"])
        after = SERVER.metrics()
        key = 'e34a_http_requests_total{endpoint="/v1/xml",status="200"}'
        self.assertEqual(after[key] - before.get(key, 0), 3)
        key = 'e34a_http_requests_total{endpoint="other",status="404"}'
        self.assertEqual(after[key] - before.get(key, 0), 1)
        count = 'e34a_http_request_duration_seconds_count{endpoint="/v1/xml"}'
        inf = 'e34a_http_request_duration_seconds_bucket{endpoint="/v1/xml",le="+Inf"}'
        self.assertEqual(after[count] - before.get(count, 0), 3)
        self.assertEqual(after[inf], after[count])
        inbytes = 'e34a_http_request_body_bytes_total{endpoint="/v1/xml"}'
        self.assertEqual(after[inbytes] - before.get(inbytes, 0), 3 * len(body))
        self.assertEqual(after["e34a_http_requests_in_flight"], 1)  # the scrape itself
        self.assertEqual(after["e34a_workers"], 2)
        # The text format: HELP and TYPE before each family, buckets rising.
        text = reply.body.decode()
        families = re.findall(r"^# TYPE (\S+) (counter|gauge|histogram)$", text, re.M)
        self.assertGreaterEqual(len(families), 9)
        for name, _ in families:
            self.assertIn("# HELP " + name + " ", text)
        buckets = [after[k] for k in after if k.startswith('e34a_http_request_duration_seconds_bucket{endpoint="/v1/xml"')]
        self.assertEqual(buckets, sorted(buckets))


class Stopping(unittest.TestCase):
    """SIGTERM: no new requests (503 on connections already open, none on
    new ones), those in flight answered, then the end. Runs last: it stops
    the shared server."""

    def test_sigterm(self):
        body = h.read(os.path.join(h.EXAMPLES, "return.json"))
        expected = h.e34a("json", os.path.join(h.EXAMPLES, "return.json"))[1]
        h.remember(body)
        # A request in flight (its body half sent), and an open connection
        # for each path.
        slow = SERVER.raw(b"POST /v1/json HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                          b"Content-Length: %d\r\n\r\n" % len(body) + body[:100])
        waiting = {path: SERVER.connection() for path in sorted(h.PATHS)}
        for connection in waiting.values():
            connection.connect()
        SERVER.wait_for(lambda m: m["e34a_http_connections"] >= len(h.PATHS) + 1, "connections open")
        SERVER.proc.send_signal(signal.SIGTERM)
        self.assertTrue(SERVER.wait_log("e34a serve: stopping: 1 requests in flight\n"))
        for path, connection in waiting.items():
            with self.subTest(path=path):
                get = path in ("/v1/template", "/v1/schema", "/openapi.json", "/healthz", "/metrics")
                reply = SERVER.request("GET" if get else "POST", path, None if get else body,
                                       {"Content-Type": "application/json"}, connection=connection)
                self.assertEqual(reply.status, 503)
                self.assertEqual(reply.json()["type"], "urn:formkern:e34a:problem:stopping")
                self.assertEqual(reply.headers["retry-after"], "1")
                self.assertEqual(reply.headers["connection"], "close")
                connection.close()
        with self.assertRaises(ConnectionRefusedError):
            SERVER.raw(b"")
        slow.sendall(body[100:])
        reply = h.read_reply(slow)
        self.assertEqual((reply.status, reply.body), (200, expected))
        slow.close()
        self.assertEqual(SERVER.wait(), 0)
        self.assertTrue(SERVER.log().endswith("e34a serve: stopped\n"), SERVER.log()[-300:])
        h.assert_log_clean(self, SERVER)


class OpenApi(unittest.TestCase):
    """Every answer of this run against the description the server gave;
    every path, method and status it names was answered, with each media
    type it names for the answer, and each it names for the body was taken
    (answered 200)."""

    def test_description(self):
        import jsonschema

        description = json.loads(self.description)
        self.assertEqual(description["openapi"], "3.1.0")
        resolver = jsonschema.RefResolver.from_schema(description, id_of=lambda s: "")

        def resolved(node):
            while "$ref" in node:
                node = resolver.resolve(node["$ref"])[1]
            return node

        named = set()
        for path, item in description["paths"].items():
            for method, operation in item.items():
                for media in resolved(operation.get("requestBody", {"content": {}}))["content"]:
                    named.add((method.upper(), path, "body", media))
                for status, response in operation["responses"].items():
                    if status != "default":
                        named.add((method.upper(), path, status))
                        for media in resolved(response).get("content", {}):
                            named.add((method.upper(), path, status, media))
        for schema in description["components"]["schemas"].values():
            jsonschema.Draft202012Validator.check_schema(schema)
        seen = set()
        for method, path, reply in h.RECORDS:
            with self.subTest(method=method, path=path, status=reply.status):
                if path not in description["paths"]:
                    self.assertEqual(reply.status, 404)
                    response = description["components"]["responses"]["problem"]
                else:
                    operation = description["paths"][path].get(method.lower())
                    if operation is None:
                        self.assertEqual(reply.status, 405)
                        response = description["components"]["responses"]["methodNotAllowed"]
                    else:
                        self.assertIn(str(reply.status), operation["responses"], "an answer it does not name")
                        response = operation["responses"][str(reply.status)]
                        seen.add((method, path, str(reply.status)))
                        seen.add((method, path, str(reply.status), reply.type()))
                        if reply.status == 200 and getattr(reply, "body_type", None):
                            seen.add((method, path, "body", reply.body_type))
                self.validate(response, reply, resolver, description)
        self.assertEqual(sorted(named - seen), [], "named in the description, never answered")

    def test_embedded_schemas(self):
        """SavedReturn and Reports are the schemas e34a schema writes, their
        references made to point where they stand in the description."""
        def placed(value, at):
            if isinstance(value, list):
                return [placed(v, at) for v in value]
            if not isinstance(value, dict):
                return value
            return {k: at + v[1:] if k == "$ref" and v.startswith("#/") else placed(v, at)
                    for k, v in value.items() if k != "$schema"}

        schemas = json.loads(self.description)["components"]["schemas"]
        for component, option in [("SavedReturn", "--json"), ("Reports", "--report")]:
            with self.subTest(component=component):
                generated = json.loads(h.e34a("schema", option)[1])
                self.assertIn("$schema", generated)
                self.assertEqual(schemas[component], placed(generated, "#/components/schemas/" + component))

    def validate(self, response, reply, resolver, description):
        import jsonschema

        while "$ref" in response:
            response = resolver.resolve(response["$ref"])[1]
        for name, header in response.get("headers", {}).items():
            while "$ref" in header:
                header = resolver.resolve(header["$ref"])[1]
            value = reply.headers.get(name.lower())
            if header.get("required"):
                self.assertIsNotNone(value, "header " + name)
            if value is not None:
                jsonschema.Draft202012Validator(header["schema"], resolver=resolver).validate(value)
        if reply.body == b"" and reply.status == 405:
            return  # HEAD
        content = response["content"]
        self.assertIn(reply.type(), content)
        schema = content[reply.type()]["schema"]
        body = reply.json() if "json" in reply.type() else reply.body.decode("utf-8")
        jsonschema.Draft202012Validator(schema, resolver=resolver).validate(body)


def main():
    h.main([SameBytes, Readme, Languages, Batch, Differences, Schemas, Errors, Service, OpenApiFetch, Stopping,
            OpenApi])


class OpenApiFetch(unittest.TestCase):
    """The description, as the server gives it."""

    def test_fetch(self):
        reply = SERVER.get("/openapi.json")
        self.assertEqual(reply.status, 200)
        OpenApi.description = reply.body.decode("utf-8")
        self.assertIn('"version": "', OpenApi.description)
        self.assertNotIn("@PROJECT_VERSION@", OpenApi.description)


if __name__ == "__main__":
    main()
