"""Writes a dBASE III table in code page 1250 with python3-dbf (an independent
writer). argv: path, field list ("ID N(6,0); PRIJM C(20); ..."), then JSON
records (objects by field name); a text of the form YYYY-MM-DD is a date."""
import datetime
import json
import re
import sys

import dbf


def value(v):
    if isinstance(v, str) and re.fullmatch(r"\d{4}-\d{2}-\d{2}", v):
        return datetime.date.fromisoformat(v)
    return v


table = dbf.Table(sys.argv[1], sys.argv[2], codepage="cp1250", dbf_type="db3")
table.open(mode=dbf.READ_WRITE)
for record in json.loads(sys.argv[3]):
    table.append({k.lower(): value(v) for k, v in record.items()})
table.close()
