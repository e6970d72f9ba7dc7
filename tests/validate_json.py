# SPDX-FileCopyrightText: 2026 The formkern authors
# SPDX-License-Identifier: LGPL-2.1-or-later
# Validates JSON files against a JSON Schema (draft 2020-12) for the tests: reads paths on standard input, one a line, and answers each with one line.
#
#   validate_json.py SCHEMA     < paths
#
# Answers "valid", "invalid <instance path>: <why>" (the first error found),
# or "notjson <why>" for a file that is no JSON text (strict UTF-8, a
# leading byte order mark skipped as Qt skips it, no NaN or Infinity), each
# flushed at once, so that a test may ask one file at a time. A schema that is itself invalid ends
# the script with status 2 before any answer.
import json
import sys

import jsonschema


def refuse(name):
    raise ValueError('not a JSON value: ' + name)


def main():
    with open(sys.argv[1], encoding='utf-8') as schema_file:
        schema = json.load(schema_file)
    try:
        jsonschema.Draft202012Validator.check_schema(schema)
    except jsonschema.exceptions.SchemaError as error:
        print('the schema is invalid:', error.message, file=sys.stderr)
        sys.exit(2)
    validator = jsonschema.Draft202012Validator(schema)
    for line in sys.stdin:
        path = line.rstrip('\n')
        with open(path, 'rb') as instance_file:
            raw = instance_file.read()
        try:
            text = raw.decode('utf-8')
            if text.startswith('\ufeff'):
                text = text[1:]
            instance = json.loads(text, parse_constant=refuse)
        except (UnicodeDecodeError, ValueError) as error:
            answer = 'notjson ' + str(error)
        else:
            error = next(validator.iter_errors(instance), None)
            if error is None:
                answer = 'valid'
            else:
                where = '/'.join(str(step) for step in error.absolute_path)
                answer = 'invalid ' + where + ': ' + error.message
        print(answer.replace('\n', ' ')[:400], flush=True)


main()
