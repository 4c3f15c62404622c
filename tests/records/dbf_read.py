"""Prints a dBASE table as JSON, read with dbfread (an independent reader):
{"encoding": ..., "fields": [[name, type, length, decimals], ...], "records": [{...}, ...]}"""
import json
import sys

import dbfread

# A memo column's values are read as null when its memo file is not there.
table = dbfread.DBF(sys.argv[1], load=True, ignore_missing_memofile=True)
print(json.dumps(default=str, obj={
    "encoding": table.encoding,
    "fields": [[f.name, f.type, f.length, f.decimal_count] for f in table.fields],
    "records": [dict(r) for r in table.records],
}, ensure_ascii=False))
