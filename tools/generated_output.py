"""The command line of the table generators: --write FILE writes the text, --check FILE exits 1
when the committed file differs from it."""

import argparse
import pathlib


def arguments(add_options=None):
    parser = argparse.ArgumentParser()
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--check", type=pathlib.Path)
    group.add_argument("--write", type=pathlib.Path)
    if add_options:
        add_options(parser)
    return parser.parse_args()


def write_or_check(args, text):
    if args.check:
        if not args.check.is_file() or args.check.read_text() != text:
            print("%s differs from the generator's output" % args.check)
            return 1
        return 0
    args.write.write_text(text)
    return 0
