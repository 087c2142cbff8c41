#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A TCP proxy standing for one computer's network: listen_port -> 127.0.0.1:target_port. Killing it cuts
# the network; starting it again brings it back.
# Usage: coupure.py <listen port> <target port>
import asyncio
import sys


async def relayer(lecteur, ecrivain):
    try:
        while data := await lecteur.read(65536):
            ecrivain.write(data)
            await ecrivain.drain()
    finally:
        ecrivain.close()


async def client(lecteur, ecrivain):
    try:
        l2, e2 = await asyncio.open_connection("127.0.0.1", int(sys.argv[2]))
    except OSError:
        ecrivain.close()
        return
    await asyncio.gather(relayer(lecteur, e2), relayer(l2, ecrivain), return_exceptions=True)


async def principal():
    serveur = await asyncio.start_server(client, "127.0.0.1", int(sys.argv[1]), reuse_address=True)
    async with serveur:
        await serveur.serve_forever()


asyncio.run(principal())
