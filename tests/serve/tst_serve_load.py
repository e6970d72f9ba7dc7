# SPDX-FileCopyrightText: 2026 The formkern authors
# SPDX-License-Identifier: LGPL-2.1-or-later
# A bounded load run of e34a serve: 64 clients, 20,000 requests of mixed sizes,
# operations and languages in four rounds. Nothing is lost, every answer is
# the one expected, and the server's memory does not grow from round to round.
# How fast it went is the benchmark's (bench/serve.sh), not this test's.
import json
import os
import random
import sys
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serveharness as h  # noqa: E402

CLIENTS = 64
ROUNDS = 4
PER_ROUND = 5000


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError("no VmRSS")


class Load(unittest.TestCase):
    def test_load(self):
        named = dict((name, (body, media)) for name, body, media in h.cases())
        named["large"] = (h.large_return(200), "application/json")
        h.remember(named["large"][0])
        sides = [h.with_businesses([1, 2, 3, 4, 5]), h.with_businesses([1, 3, 4, 5])]
        for side in sides:
            h.remember(side)
        named["deleted business"] = (json.dumps({"before": sides[0].decode(), "after": sides[1].decode()}).encode(),
                                     "application/json")
        # (case, target, language, weight): small returns most, a few large.
        kinds = [
            ("example", "/v1/xml", "en", 20), ("example", "/v1/json", "en", 10), ("example", "/v1/check", "de", 10),
            ("example document", "/v1/json", "en", 10), ("example document", "/v1/xml?indent=1", "en", 5),
            ("partial", "/v1/check", "en", 10), ("partial document", "/v1/xml", "en", 5),
            ("breaks limits", "/v1/check", "de", 5), ("breaks limits", "/v1/check", "en", 5),
            ("breaks limits", "/v1/xml", "de", 2), ("full", "/v1/json?complete=1", "en", 5),
            ("full document", "/v1/check", "de", 5), ("large", "/v1/xml", "en", 1), ("large", "/v1/check", "en", 1),
            ("deleted business", "/v1/diff?by=number", "en", 3), ("deleted business", "/v1/diff", "de", 2),
        ]
        # glibc's allocator, fixed in its arenas and its threshold for
        # mapped blocks, keeps the server's resident memory comparable from
        # round to round.
        env = dict(os.environ, MALLOC_ARENA_MAX="2", MALLOC_MMAP_THRESHOLD_="131072")
        server = h.Server("-j", "4", "--max-requests", "256", env=env)
        try:
            # What each kind answers, once, alone; e34a's bytes where it
            # has them.
            expected = {}
            for case, target, language, _ in kinds:
                body, media = named[case]
                reply = server.post(target, body, media, {"Accept-Language": language}, record=False)
                expected[(case, target, language)] = (reply.status, self.comparable(reply))
            with h.temporary_folder() as folder:
                path = os.path.join(folder, "large.json")
                with open(path, "wb") as f:
                    f.write(named["large"][0])
                self.assertEqual(expected[("large", "/v1/xml", "en")], (200, h.e34a("xml", path)[1]))
            self.assertEqual(expected[("example", "/v1/xml", "en")][1],
                             h.e34a("xml", os.path.join(h.EXAMPLES, "return.json"))[1])

            generator = random.Random(34)
            plan = generator.choices(kinds, weights=[k[3] for k in kinds], k=ROUNDS * PER_ROUND)
            resident = []
            wrong = []
            answered = [0]
            lock = threading.Lock()
            for round_ in range(ROUNDS):
                work = plan[round_ * PER_ROUND:(round_ + 1) * PER_ROUND]
                position = [0]

                def client():
                    connection = server.connection()
                    while True:
                        with lock:
                            if position[0] >= len(work):
                                break
                            case, target, language, _ = work[position[0]]
                            position[0] += 1
                        body, media = named[case]
                        reply = server.post(target, body, media, {"Accept-Language": language},
                                            connection=connection, record=False)
                        got = (reply.status, self.comparable(reply))
                        with lock:
                            answered[0] += 1
                            if got != expected[(case, target, language)]:
                                wrong.append((case, target, language, reply))
                    connection.close()

                threads = [threading.Thread(target=client) for _ in range(CLIENTS)]
                for t in threads:
                    t.start()
                for t in threads:
                    t.join()
                resident.append(resident_kib(server.proc.pid))
            self.assertEqual(wrong[:3], [])
            self.assertEqual(answered[0], ROUNDS * PER_ROUND)
            metrics = server.metrics()
            counted = sum(v for k, v in metrics.items() if k.startswith("e34a_http_requests_total{")
                          and "/metrics" not in k)
            self.assertEqual(counted, ROUNDS * PER_ROUND + len(kinds))
            aborted = sum(v for k, v in metrics.items() if k.startswith("e34a_http_requests_aborted_total"))
            self.assertEqual(aborted, 0)
            # The first round warms the allocator up; after it, 5,000 more
            # requests leave the resident memory where it was (a leak of a
            # kilobyte a request would add 5 MB a round).
            print("resident memory after each round (kB):", resident)
            if self.sanitized(server.proc.pid):
                # AddressSanitizer's allocator keeps what it frees; its leak
                # checker, at the end, stands for this.
                print("a sanitizer build: its leak checker judges the memory")
            else:
                for later in resident[2:]:
                    self.assertLess(later, resident[1] + 4096, resident)
        finally:
            self.assertEqual(server.stop(), 0)
        h.assert_log_clean(self, server)

    @staticmethod
    def sanitized(pid):
        with open("/proc/%d/maps" % pid) as f:
            return "libasan" in f.read()

    @staticmethod
    def comparable(reply):
        """The body, without the request id a problem names."""
        if reply.type() == "application/problem+json":
            problem = reply.json()
            problem.pop("requestId")
            return repr(sorted(problem.items())).encode()
        return reply.body


if __name__ == "__main__":
    h.main([Load])
