"""The servers that bench/real-servers starts: what they are, which files they need, and how they come
to their port.

"%P" is the port that the server wants, "%D" a second one that its files mention for something else
and that is held as well. A server that was chosen after the method had been finished, and to which
nothing was ever tuned, is marked `untuned`.
"""
from dataclasses import dataclass, field

PYTHON = "/usr/bin/python3"


@dataclass
class Server:
    name: str
    command: list
    files: dict = field(default_factory=dict)
    port: int = 0            # 0: one that nobody else here uses
    holder: str = "http.server"
    environment: dict = field(default_factory=dict)
    build: list = None       # a command that is run before, in the same folder
    second: bool = False     # whether %D is held too
    untuned: bool = False
    needs: list = field(default_factory=list)  # further programs or files


TUNED = []
UNTUNED = []


def add(name, command, files=None, **more):
    if isinstance(command, str):
        command = command.split()
    TUNED.append(Server(name, command, files or {}, **more))


HTTP = "require('http').createServer((q, s) => s.end('ok'))"
EXPRESS = "const app = require('express')();\n"
WSGI = {"app.py": "def app(environ, start):\n    start('200 OK', [])\n    return [b'ok']\n"}
ASGI = {"app.py": "async def app(scope, receive, send):\n    assert scope['type'] == 'http'\n"
                  "    await send({'type': 'http.response.start', 'status': 200, 'headers': []})\n"
                  "    await send({'type': 'http.response.body', 'body': b'ok'})\n"}
RACK = {"config.ru": "run ->(env) { [200, {}, ['ok']] }\n"}
WEB = {"index.html": "<!doctype html><title>web</title><script type=module src=/main.js></script>\n",
       "main.js": "document.title = 'on';\n",
       "package.json": '{"name": "web", "type": "module"}\n'}

# --- JavaScript ---------------------------------------------------------------------------------
add("node, literal", "node server.js", {"server.js": HTTP + ".listen(%P);\n"})
add("node, PORT", "node server.js",
    {"server.js": "const port = process.env.PORT || 3999;\n" + HTTP + ".listen(port);\n"},
    environment={"PORT": "%P"})
add("node, loaded JSON", "node server.js",
    {"server.js": "const app = require('./app');\napp.start();\n",
     "app.js": "const config = require('./config.json');\n"
               "exports.start = () => " + HTTP + ".listen(config.port);\n",
     "config.json": '{"name": "split", "port": %P}\n'}, holder="redis")
add("node -e", ["node", "-e", HTTP + ".listen(%P)"], holder="nginx")
add("node --watch", "node --watch server.js", {"server.js": HTTP + ".listen(%P);\n"}, holder="node")
add("node, dotenv", "node server.js",
    {"server.js": "require('dotenv').config();\nconst port = process.env.PORT || 3000;\n" + HTTP +
                  ".listen(port);\n", ".env": "# local\nPORT=%P\n"})
add("node, --env-file", "node --env-file=settings.env server.js",
    {"server.js": HTTP + ".listen(process.env.PORT ?? 3000);\n", "settings.env": "PORT=\"%P\"\n"})
add("node, .env.local over .env", "node server.js",
    {"server.js": "require('dotenv').config({path: ['.env.local', '.env']});\n" + HTTP +
                  ".listen(process.env.PORT);\n", ".env": "PORT=%D\n", ".env.local": "PORT=%P\n"},
    second=True)
add("node, dotenv beside a default", "node server.js",
    {"server.js": "require('dotenv').config();\nconst port = process.env.PORT || %D;\n" + HTTP +
                  ".listen(port);\n", ".env": "PORT=%P\n"}, second=True)
add("node, PORT that is ignored", "node server.js", {"server.js": HTTP + ".listen(%P);\n"},
    environment={"PORT": "%D"}, second=True)
add("node, variable of its own", "node server.js",
    {"server.js": "const port = Number(process.env.API_PORT ?? %D);\n" + HTTP + ".listen(port);\n"},
    environment={"API_PORT": "%P"}, second=True)
add("node, target of a proxy", "node server.js",
    {"server.js": "const TARGET = 'http://localhost:%D';\n" + HTTP + ".listen(%P);\n"}, second=True)
add("node, address of an API", "node server.js",
    {"server.js": "const api = 'http://localhost:%D';\nconst ask = () => fetch(`${api}/x`);\n" + HTTP +
                  ".listen({ port: %P });\n"}, second=True)
add("node, database beside it", "node server.js",
    {"server.js": "const config = require('./config.json');\n" + HTTP + ".listen(config.http.port);\n",
     "config.json": '{"redis": {"host": "localhost", "port": %D}, "http": {"port": %P}}\n'}, second=True)
add("node, config/default.json", "node server.js",
    {"server.js": "const fs = require('fs');\nconst c = JSON.parse(fs.readFileSync("
                  "'config/default.json'));\n" + HTTP + ".listen(c.server.port);\n",
     "config/default.json": '{"server": {"port": %P}}\n'})
add("node, YAML", "node server.js",
    {"server.js": "const yaml = require('js-yaml');\nconst c = yaml.load(require('fs').readFileSync("
                  "'settings.yml', 'utf8'));\n" + HTTP + ".listen(c.server.port);\n",
     "settings.yml": "database:\n  port: %D\nserver:\n  host: localhost\n  port: %P\n"}, second=True)
add("node, argument", "node server.js %P",
    {"server.js": "const port = process.argv[2] || 3000;\n" + HTTP + ".listen(port);\n"})
add("node, logs and goes on", "node server.js",
    {"server.js": "const s = " + HTTP + ";\ns.on('error', (e) => console.error(e.message));\n"
                  "s.listen(%P);\nsetInterval(() => {}, 1000);\n"})
add("node, tries again", "node server.js",
    {"server.js": "const s = " + HTTP + ";\nconst go = () => s.listen(%P);\n"
                  "s.on('error', () => setTimeout(go, 1000));\ngo();\n"})
add("node, ends with 0", "node server.js",
    {"server.js": "const s = " + HTTP + ";\ns.on('error', (e) => { console.log(e.message); "
                  "process.exit(0); });\ns.listen(%P);\n"})
add("node, asks late", "node server.js",
    {"server.js": "setTimeout(() => " + HTTP + ".listen(%P), 24000);\n"})
add("Express", "node express.js", {"express.js": EXPRESS + "app.listen(%P);\n"})
add("Express, error swallowed", "node express.js",
    {"express.js": EXPRESS + "app.listen(%P, (error) => { if (error) console.log('no'); });\n"})
add("Fastify", "node server.js",
    {"server.js": "const f = require('fastify')();\nf.listen({ port: %P }).catch(() => process.exit(1));\n"})
add("Koa", "node server.js", {"server.js": "const K = require('koa');\nnew K().listen(%P);\n"})
add("ws", "node server.js",
    {"server.js": "const { WebSocketServer } = require('ws');\nnew WebSocketServer({ port: %P });\n"})
add("npm start", "npm start",
    {"server.js": HTTP + ".listen(%P);\n",
     "package.json": '{"name": "own", "scripts": {"start": "node server.js"}}\n'})
add("nodemon", "nodemon server.js", {"server.js": HTTP + ".listen(%P);\n"})
TS = {"server.ts": "import { createServer } from 'http';\nconst port: number = %P;\n"
                   "createServer().listen(port);\n",
      "tsconfig.json": '{"compilerOptions": {"module": "commonjs", "types": ["node"], "skipLibCheck": true}}\n'}
add("ts-node", "ts-node --transpile-only server.ts", TS)
add("ts-node-dev", "ts-node-dev --transpile-only server.ts", TS)
add("tsx", "tsx server.ts", TS)
add("vite-node", "vite-node server.ts", TS)
add("Vite", "vite", WEB, port=5173, holder="node")
add("Vite, strict port", "vite --port %P --strictPort", WEB)
add("Vite, config with a proxy", "vite",
    {**WEB, "vite.config.js": "export default {\n  server: {\n    proxy: { '/api': { target: "
                              "'http://localhost:%D' } },\n    port: %P,\n    strictPort: true,\n  },\n};\n"},
    second=True)
add("npm run dev (Vite, strict)", "npm run dev",
    {**WEB, "package.json": '{"name": "web", "type": "module", "scripts": {"dev": '
                            '"vite --port %P --strictPort"}}\n'}, holder="redis")
add("npm run plain (Vite)", "npm run plain",
    {**WEB, "package.json": '{"name": "web", "type": "module", "scripts": {"plain": "vite"}}\n'},
    port=5173, holder="nginx")
NEXT = {"package.json": '{"name": "next-web", "private": true}\n',
        "pages/index.js": "export default function Home() { return 'ok'; }\n"}
add("Next.js", "next dev", NEXT, port=3000, holder="node")
add("Next.js, -p", "next dev -p %P", NEXT)
PACK = {"webpack.config.js": "module.exports = {mode: 'development', entry: './main.js'};\n",
        "main.js": "console.log(1);\n", "package.json": '{"name": "pack"}\n'}
add("webpack-dev-server", "webpack serve", PACK, port=8080)
add("webpack-dev-server, --port", "webpack serve --port %P", PACK, holder="node")
add("Astro", "astro dev", {"package.json": '{"name": "astro-web", "type": "module"}\n',
                           "src/pages/index.astro": "<html><body>ok</body></html>\n"}, port=4321)
add("http-server", "http-server", WEB, port=8080, holder="nginx")
add("serve", "serve", WEB, port=3000)
add("live-server", "live-server --no-browser", WEB, port=8080)
add("Parcel", "parcel index.html --port %P", WEB)
add("Deno, serve", "deno serve --port %P main.ts",
    {"main.ts": "export default { fetch() { return new Response('ok'); } };\n"})
add("Deno, run", "deno run -A main.ts",
    {"main.ts": "Deno.serve({ port: %P }, () => new Response('ok'));\n"})
add("Bun", "bun run server.ts",
    {"server.ts": "Bun.serve({ port: %P, fetch() { return new Response('ok'); } });\n"})

# --- Python -------------------------------------------------------------------------------------
py = lambda rest: PYTHON + " " + rest  # noqa: E731
PYSERVER = ("from http.server import HTTPServer, BaseHTTPRequestHandler as H\n")
add("http.server", py("-m http.server"), {"x": ""}, port=8000, holder="node")
add("http.server, port", py("-m http.server %P"), {"x": ""}, holder="nginx")
FLASK = {"app.py": "from flask import Flask\napp = Flask(__name__)\n"}
add("Flask", py("-m flask run"), FLASK, port=5000, holder="node")
add("Flask, debug", py("-m flask --debug run"), FLASK, port=5000, holder="redis")
add("Flask, app.run", py("main.py"),
    {"main.py": "from flask import Flask\napp = Flask(__name__)\nif __name__ == '__main__':\n"
                "    app.run(port=%P)\n"})
add("Flask, .flaskenv", py("-m flask run"), {**FLASK, ".flaskenv": "FLASK_RUN_PORT=%P\n"})
add("Flask, debugpy", py("-m debugpy --listen 127.0.0.1:5699 -m flask run -p %P"), FLASK)
DJANGO = {"manage.py": "import os, sys\nos.environ.setdefault('DJANGO_SETTINGS_MODULE', 'settings')\n"
                       "from django.core.management import execute_from_command_line\n"
                       "execute_from_command_line(sys.argv)\n",
          "settings.py": "SECRET_KEY = 'x'\nDEBUG = True\nROOT_URLCONF = 'urls'\nALLOWED_HOSTS = ['*']\n"
                         "MIDDLEWARE = []\nINSTALLED_APPS = []\nUSE_TZ = True\n",
          "urls.py": "urlpatterns = []\n"}
add("Django", py("manage.py runserver"), DJANGO, port=8000, holder="node")
add("Django, no reload", py("manage.py runserver --noreload 127.0.0.1:%P"), DJANGO)
add("uvicorn", py("-m uvicorn app:app"), ASGI, port=8000)
add("uvicorn, reload", "/usr/bin/uvicorn app:app --reload --port %P", ASGI, holder="nginx")
add("uvicorn.run", py("main.py"), {**ASGI, "main.py": "import uvicorn\nuvicorn.run('app:app', port=%P)\n"})
add("gunicorn", "/usr/bin/gunicorn app:app", WSGI, port=8000)
add("gunicorn, -b", "/usr/bin/gunicorn -b 0.0.0.0:%P app:app", WSGI, holder="redis")
add("gunicorn, config", "/usr/bin/gunicorn -c conf.py app:app", {**WSGI, "conf.py": "bind = '127.0.0.1:%P'\n"})
add("aiohttp", py("main.py"), {"main.py": "from aiohttp import web\nweb.run_app(web.Application(), port=%P)\n"})
add("Tornado", py("main.py"),
    {"main.py": "import asyncio, tornado.web\nasync def main():\n    tornado.web.Application([])"
                ".listen(%P)\n    await asyncio.Event().wait()\nasyncio.run(main())\n"})
add("Bottle", py("main.py"), {"main.py": "from bottle import run\nrun(host='localhost', port=%P)\n"})
add("Waitress", "/usr/bin/waitress-serve --listen=127.0.0.1:%P app:app", WSGI)
add("Daphne", "/usr/bin/daphne -p %P app:app", ASGI)
add("python, package", py("-m shop"),
    {"shop/__init__.py": "", "shop/__main__.py": "from .web import start\nstart()\n",
     "shop/web.py": PYSERVER + "PORT = %P\ndef start():\n    HTTPServer(('', PORT), H).serve_forever()\n"})
add("python, getenv with a default", py("main.py"),
    {"main.py": "import os\n" + PYSERVER + "HTTPServer(('', int(os.getenv('X', %P))), H).serve_forever()\n"})
add("python, getenv, set", py("main.py"),
    {"main.py": "import os\n" + PYSERVER + "port = int(os.getenv('X', %D))\n"
                "HTTPServer(('', port), H).serve_forever()\n"}, environment={"X": "%P"}, second=True)
add("python, dotenv", py("main.py"),
    {"main.py": "import os\nfrom dotenv import load_dotenv\nload_dotenv()\n" + PYSERVER +
                "port = int(os.environ.get('APP_PORT', 8000))\nHTTPServer(('', port), H).serve_forever()\n",
     ".env": "export APP_PORT='%P'\nREDIS_PORT=%D\n"}, second=True)
add("python, INI", py("main.py"),
    {"main.py": "import configparser\n" + PYSERVER + "c = configparser.ConfigParser()\nc.read('app.ini')\n"
                "HTTPServer(('', c.getint('server', 'port')), H).serve_forever()\n",
     "app.ini": "[database]\nport = %D\n[server]\nport = %P\n"}, second=True)
add("python, TOML", py("main.py"),
    {"main.py": "import tomllib\n" + PYSERVER + "c = tomllib.load(open('app.toml', 'rb'))\n"
                "HTTPServer(('', c['server']['port']), H).serve_forever()\n",
     "app.toml": "[redis]\nport = %D\n\n[server]\nport = %P\n"}, second=True)
add("python, YAML", py("main.py --config conf.yaml"),
    {"main.py": "import sys, yaml\n" + PYSERVER + "c = yaml.safe_load(open(sys.argv[2]))\n"
                "HTTPServer(('', c['web']['port']), H).serve_forever()\n",
     "conf.yaml": "kafka:\n  bootstrap-servers: localhost:%D\nweb:\n  port: %P\n"}, second=True)
add("python, argparse", py("main.py"),
    {"main.py": "import argparse\n" + PYSERVER + "p = argparse.ArgumentParser()\n"
                "p.add_argument('--port', type=int, default=%P)\n"
                "HTTPServer(('', p.parse_args().port), H).serve_forever()\n"})
add("python, socket, goes on", py("main.py"),
    {"main.py": "import socket, time\ns = socket.socket()\nwhile True:\n    try:\n"
                "        s.bind(('127.0.0.1', %P))\n        s.listen()\n        break\n"
                "    except OSError:\n        s.close()\n        s = socket.socket()\n        time.sleep(1)\n"
                "time.sleep(99)\n"})

# --- Ruby, PHP, Perl, Lua, Erlang, R and others --------------------------------------------------
add("WEBrick", "ruby webrick.rb", {"webrick.rb": "require 'webrick'\nWEBrick::HTTPServer.new(Port: %P).start\n"})
add("WEBrick, httpd", "ruby -run -e httpd .", {"x": ""}, port=8080, holder="node")
add("Puma", "puma", RACK, port=9292)
add("Puma, -p", "puma -p %P", RACK, holder="nginx")
add("Puma, config", "puma",
    {**RACK, "config/puma.rb": "threads 1, 1\nport ENV.fetch('PORT') { %P }\n"})
add("Sinatra", "ruby app.rb", {"app.rb": "require 'sinatra'\nget('/') { 'ok' }\n"}, port=4567)
add("Sinatra, set", "ruby app.rb", {"app.rb": "require 'sinatra'\nset :port, %P\nget('/') { 'ok' }\n"})
add("ruby, ENV.fetch", "ruby app.rb",
    {"app.rb": "require 'socket'\nport = ENV.fetch(\"PORT\") { %P }\ns = TCPServer.new('127.0.0.1', port)\ns.accept\n"})
add("ruby, ENV.fetch, set", "ruby app.rb",
    {"app.rb": "require 'socket'\nport = ENV.fetch('WEB_PORT') { %D }\ns = TCPServer.new('127.0.0.1', port)\ns.accept\n"},
    environment={"WEB_PORT": "%P"}, second=True)
add("bundle exec rackup", "bundle exec rackup -p %P",
    {**RACK, "Gemfile": "gem 'rack'\ngem 'webrick'\n"})
add("bundle exec puma", "bundle exec puma -p %P", {**RACK, "Gemfile": "gem 'puma'\n"})
add("Jekyll", "jekyll serve", {"_config.yml": "title: x\n", "index.md": "---\n---\nok\n"}, port=4000)
add("PHP", "php -S 127.0.0.1:%P", {"index.php": "<?php echo 'ok';\n"})
add("PHP, localhost", "php -S localhost:%P", {"index.php": "<?php echo 'ok';\n"}, holder="php")
add("PHP, socket", "php server.php",
    {"server.php": "<?php\n$port = getenv('PORT') ?: %P;\n$s = stream_socket_server(\"tcp://127.0.0.1:$port\")"
                   " or exit(1);\nstream_socket_accept($s, 99);\n"})
add("Starman", "starman --port %P app.psgi", {"app.psgi": "sub { [200, [], ['ok']] };\n"})
add("plackup", "plackup app.psgi", {"app.psgi": "sub { [200, [], ['ok']] };\n"}, port=5000)
add("Mojolicious", "perl app.pl daemon -l http://127.0.0.1:%P",
    {"app.pl": "use Mojolicious::Lite -signatures;\nget '/' => {text => 'ok'};\napp->start;\n"})
add("HTTP::Daemon", "perl server.pl",
    {"server.pl": "use HTTP::Daemon;\nmy $d = HTTP::Daemon->new(LocalAddr => '127.0.0.1', LocalPort => %P) "
                  "or die \"$!\";\n$d->accept;\n"})
add("perl, IO::Socket", "perl server.pl",
    {"server.pl": "use IO::Socket::INET;\nmy $port = $ENV{PORT} // %P;\nmy $s = IO::Socket::INET->new("
                  "Listen => 5, LocalPort => $port) or die \"$!\";\n$s->accept;\n"})
add("lua", "lua5.4 server.lua",
    {"server.lua": "local socket = require('socket')\nlocal s = assert(socket.bind('127.0.0.1', %P))\ns:accept()\n"})
add("Erlang", ["erl", "-noshell", "-eval",
               "{ok, _} = gen_tcp:listen(%P, []), receive stop -> ok end."])
add("escript", "escript server.escript",
    {"server.escript": "#!/usr/bin/env escript\nmain(_) ->\n    {ok, S} = gen_tcp:listen(%P, [binary]),\n"
                       "    gen_tcp:accept(S).\n"})
add("R, httpuv", "Rscript app.R",
    {"app.R": "library(httpuv)\nrunServer('127.0.0.1', %P, list(call = function(r) list(status = 200L, "
              "headers = list(), body = 'ok')))\n"})
add("Tcl", "tclsh server.tcl",
    {"server.tcl": "proc accept {channel host port} { close $channel }\nsocket -server accept %P\nvwait forever\n"})

# --- Java, Go, Rust, C ---------------------------------------------------------------------------
JAVA = ("import com.sun.net.httpserver.HttpServer;\nimport java.net.InetSocketAddress;\n"
        "public class Server {\n  public static void main(String[] a) throws Exception {\n%s"
        "    HttpServer.create(new InetSocketAddress(port), 0).start();\n  }\n}\n")
PROPERTIES = ("    java.util.Properties p = new java.util.Properties();\n"
              "    p.load(Server.class.getResourceAsStream(\"/application.properties\"));\n"
              "    int port = Integer.parseInt(p.getProperty(\"server.port\"));\n")
add("Java, from source", "java Server.java", {"Server.java": JAVA % "    int port = %P;\n"})
add("Java, class", "java -cp classes Server", {"Server.java": JAVA % "    int port = %P;\n"}, holder="redis",
    build=["javac", "-d", "classes", "Server.java"])
add("Java, properties", "java -cp classes Server",
    {"Server.java": JAVA % PROPERTIES,
     "classes/application.properties": "spring.kafka.bootstrap-servers=localhost:%D\nserver.port=%P\n"},
    build=["javac", "-d", "classes", "Server.java"], second=True)
add("Java, -D", "java -Dhttp.port=%P -cp classes Server",
    {"Server.java": JAVA % "    int port = Integer.getInteger(\"http.port\", 8080);\n"},
    build=["javac", "-d", "classes", "Server.java"])


def go(name, body, files=None, imports="", command="./server", **more):
    text = ("package main\n\nimport (\n\t\"log\"\n\t\"net/http\"\n" + imports + ")\n\nfunc main() {\n" + body +
            "}\n")
    add(name, command, {"main.go": text, **(files or {})},
        build=["go", "build", "-o", "server", "main.go"], **more)


def listen(expression):
    return "\tlog.Fatal(http.ListenAndServe(" + expression + ", nil))\n"


go("Go, go run", listen('":%P"'), command="go run main.go")
go("Go, built", listen('":%P"'), holder="node")
go("Go, JSON", "\tvar c struct{ Port int }\n\tb, _ := os.ReadFile(\"config.json\")\n\tjson.Unmarshal(b, &c)\n" +
   listen('fmt.Sprintf(":%d", c.Port)'), {"config.json": '{"port": %P, "redis": {"port": %D}}\n'},
   imports='\t"encoding/json"\n\t"fmt"\n\t"os"\n', second=True)
go("Go, constant", "\tconst port = %P\n" + listen('fmt.Sprintf("127.0.0.1:%d", port)'), imports='\t"fmt"\n')
go("Go, file beside an address in it",
   "\tb, err := os.ReadFile(\"port.conf\")\n\taddr := \":%D\"\n\tif err == nil {\n"
   "\t\taddr = strings.TrimSpace(strings.TrimPrefix(string(b), \"listen \"))\n\t}\n" + listen("addr"),
   {"port.conf": "listen :%P\n"}, imports='\t"os"\n\t"strings"\n', second=True)
go("Go, flag", "\taddr := flag.String(\"addr\", \":%P\", \"where to listen\")\n\tflag.Parse()\n" + listen("*addr"),
   imports='\t"flag"\n')
go("Go, environment", "\tport := os.Getenv(\"APP_PORT\")\n\tif port == \"\" {\n\t\tport = \"%D\"\n\t}\n" +
   listen('":" + port'), imports='\t"os"\n', environment={"APP_PORT": "%P"}, second=True)
RUST = ("use std::net::TcpListener;\nfn main() {\n%s    let l = TcpListener::bind((\"127.0.0.1\", port)).unwrap();\n"
        "    for s in l.incoming() { drop(s); }\n}\n")
add("Rust, constant", "./server", {"main.rs": RUST % "    let port: u16 = %P;\n"},
    build=["rustc", "-o", "server", "main.rs"])
add("Rust, TOML", "./server",
    {"src/main.rs": RUST % "    let t = std::fs::read_to_string(\"settings.toml\").unwrap();\n"
                           "    let line = t.lines().find(|l| l.starts_with(\"port\")).unwrap();\n"
                           "    let port: u16 = line.split('=').nth(1).unwrap().trim().parse().unwrap();\n",
     "Cargo.toml": "[package]\nname = \"server\"\n", "settings.toml": "port = %P\n[database]\nport = %D\n"},
    build=["rustc", "-o", "server", "src/main.rs"], second=True)
C = ("#include <arpa/inet.h>\n#include <stdio.h>\n#include <stdlib.h>\n#include <unistd.h>\n%s"
     "int main(int count, char** words) {\n  int s = socket(AF_INET, SOCK_STREAM, 0);\n"
     "  struct sockaddr_in a = {AF_INET, htons(port(count, words))};\n"
     "  if (bind(s, (void*)&a, sizeof a) != 0) { perror(\"bind\"); return 1; }\n  listen(s, 5);\n  pause();\n}\n")
add("C, constant", "./server",
    {"server.c": C % "#define SERVER_PORT %P\nint port(int c, char** w) { return SERVER_PORT; }\n"},
    build=["cc", "-o", "server", "server.c"])
add("C, INI", "./server",
    {"server.c": C % "int port(int c, char** w) { int p = 0; char l[99]; FILE* f = fopen(\"server.ini\", \"r\");\n"
                     "  while (fgets(l, sizeof l, f)) sscanf(l, \"port = %d\", &p); return p; }\n",
     "server.ini": "[listen]\nport = %P\n"}, build=["cc", "-o", "server", "server.c"])
add("C, argument", "./server %P", {"server.c": C % "int port(int c, char** w) { return atoi(w[1]); }\n"},
    build=["cc", "-o", "server", "server.c"])

# --- Servers that come as packages --------------------------------------------------------------
add("Hugo", "hugo server", {"hugo.toml": "title = 'x'\n", "config.toml": "title = 'x'\n"}, port=1313, holder="node")
add("Hugo, -p", "hugo server -p %P", {"hugo.toml": "title = 'x'\n", "config.toml": "title = 'x'\n"})
add("Redis", ["redis-server", "--port", "%P", "--save", ""], {"x": ""}, holder="nginx")
add("Redis, config", "redis-server redis.conf", {"redis.conf": "port %P\nsave \"\"\n"})
NGINX = ("daemon off;\npid nginx.pid;\nerror_log stderr;\nevents {}\nhttp {\n  access_log off;\n"
         "  client_body_temp_path b; proxy_temp_path p; fastcgi_temp_path f; uwsgi_temp_path u; scgi_temp_path s;\n"
         "  upstream api { server 127.0.0.1:%D; }\n  server {\n    listen %P;\n    location / { proxy_pass http://api; }\n  }\n}\n")
add("nginx", "nginx -e stderr -p . -c nginx.conf", {"nginx.conf": NGINX}, holder="redis", second=True)
add("Caddy, file-server", "caddy file-server --listen :%P", {"x": ""})
add("Caddy, run", "caddy run", {"Caddyfile": "{\n  admin off\n}\n:%P {\n  respond ok\n}\n"})
add("memcached", "memcached -u nobody", {"x": ""}, port=11211)
add("mosquitto", "mosquitto -p %P", {"x": ""})
add("lighttpd", "lighttpd -D -f lighttpd.conf",
    {"lighttpd.conf": "server.document-root = \"/tmp\"\nserver.port = %P\n"})
add("BusyBox httpd", "busybox httpd -f -p 127.0.0.1:%P", {"x": ""})
add("ncat", "ncat -l 127.0.0.1 %P", {"x": ""})


# --- Chosen after the method was finished --------------------------------------------------------
def untuned(name, command, files=None, **more):
    if isinstance(command, str):
        command = command.split()
    UNTUNED.append(Server(name, command, files or {"x": ""}, untuned=True, **more))


def learned(name, command, files=None, **more):
    """Was chosen like the untuned, and changed the method when it was missed or mistaken."""
    add(name, command, files or {"x": ""}, **more)


untuned("restify", "node main.js", {"main.js": "const s = require('restify').createServer();\ns.listen(%P);\n"})
untuned("hapi", "node main.js",
        {"main.js": "const Hapi = require('@hapi/hapi');\nconst server = Hapi.server({ port: %P, host: 'localhost' });\n"
                    "server.start();\n"})
untuned("polka", "node index.mjs",
        {"index.mjs": "import polka from 'polka';\nconst { PORT = %P } = process.env;\npolka().listen(PORT);\n"})
learned("micro", "micro -l tcp://127.0.0.1:%P", {"index.js": "module.exports = () => 'ok';\n", "package.json": '{"main": "index.js"}\n'})
untuned("socket.io", "node io.js",
        {"io.js": "const { Server } = require('socket.io');\nconst io = new Server(%P, {});\n"})
untuned("sirv", "sirv . --port %P --host 127.0.0.1", WEB)
untuned("web-dev-server", "wds --port %P", WEB)
untuned("json-server", "json-server --port %P db.json", {"db.json": '{"posts": []}\n'})
learned("browser-sync", "browser-sync start --server --no-open --no-ui --port %P", WEB)
untuned("Eleventy", "eleventy --serve --port %P", {"index.md": "# x\n", "package.json": "{}"})
untuned("esbuild", "esbuild --serve=127.0.0.1:%P --servedir=.", WEB)
learned("node, net, many ports named", "node chat.js",
        {"chat.js": "const net = require('net');\nconst options = { metricsPort: %D, port: %P };\n"
                    "net.createServer().listen(options.port);\n"}, second=True)
untuned("node, cluster", "node cluster.js",
        {"cluster.js": "const cluster = require('cluster');\nif (cluster.isPrimary) {\n  cluster.fork();\n"
                       "  cluster.on('exit', () => process.exit(1));\n} else {\n  " + HTTP + ".listen(%P);\n}\n"})
learned("CherryPy", py("main.py"),
        {"main.py": "import cherrypy\nclass R: pass\ncherrypy.config.update({'server.socket_port': %P})\n"
                    "cherrypy.quickstart(R())\n"})
untuned("Twisted, twistd", "twistd3 -n web --listen tcp:%P --path .")
untuned("Twisted, reactor", py("main.py"),
        {"main.py": "from twisted.internet import reactor, protocol\nreactor.listenTCP(%P, protocol.Factory())\n"
                    "reactor.run()\n"})
untuned("Hypercorn", "/usr/bin/hypercorn -b 127.0.0.1:%P app:app", ASGI)
untuned("Quart", py("main.py"),
        {"main.py": "from quart import Quart\napp = Quart(__name__)\napp.run(port=%P)\n"})
untuned("Pyramid", py("main.py"),
        {"main.py": "from wsgiref.simple_server import make_server\nfrom pyramid.config import Configurator\n"
                    "with Configurator() as c:\n    app = c.make_wsgi_app()\nmake_server('0.0.0.0', %P, app).serve_forever()\n"})
untuned("websockets", py("main.py"),
        {"main.py": "import asyncio, websockets\nasync def main():\n    async with websockets.serve(None, 'localhost', %P):\n"
                    "        await asyncio.Future()\nasyncio.run(main())\n"})
untuned("gevent", py("main.py"),
        {"main.py": "from gevent.pywsgi import WSGIServer\nWSGIServer(('127.0.0.1', %P), None).serve_forever()\n"})
untuned("eventlet", py("main.py"),
        {"main.py": "import eventlet\nfrom eventlet import wsgi\nwsgi.server(eventlet.listen(('127.0.0.1', %P)), None)\n"})
untuned("aiosmtpd", py("-m aiosmtpd -n -l 127.0.0.1:%P"))
learned("websockify", py("-m websockify 127.0.0.1:%P 127.0.0.1:%D"), second=True)
learned("XML-RPC", py("rpc.py"),
        {"rpc.py": "from xmlrpc.server import SimpleXMLRPCServer\nfrom settings import WHERE\n"
                   "SimpleXMLRPCServer(WHERE).serve_forever()\n", "settings.py": "WHERE = ('localhost', %P)\n"})
untuned("asyncio", py("main.py"),
        {"main.py": "import asyncio\nfrom os import environ\nasync def main():\n"
                    "    s = await asyncio.start_server(print, None, environ.get('CHAT_PORT', '%P'))\n"
                    "    await s.serve_forever()\nasyncio.run(main())\n"})
untuned("MkDocs", "mkdocs serve -a 127.0.0.1:%P", {"mkdocs.yml": "site_name: x\n", "docs/index.md": "x\n"})
untuned("Jupyter", "jupyter-notebook --no-browser --port %P --allow-root")
untuned("rack in a script", "ruby app.rb",
        {"app.rb": "require 'rack'\nrequire 'webrick'\nrequire 'rack/handler/webrick'\n"
                   "Rack::Handler::WEBrick.run(->(e) { [200, {}, []] }, Port: %P)\n"})
untuned("DRb", "ruby drb.rb",
        {"drb.rb": "require 'drb'\nrequire 'yaml'\nc = YAML.load_file('drb.yml')\n"
                   "DRb.start_service(\"druby://localhost:#{c['port']}\", Object.new)\nDRb.thread.join\n",
         "drb.yml": "port: %P\nsmtp:\n  port: %D\n"}, second=True)
untuned("Dancer2", "perl app.pl",
        {"app.pl": "use Dancer2;\nset port => %P;\nget '/' => sub { 'ok' };\nstart;\n"})
untuned("HTTP::Server::Simple", "perl simple.pl",
        {"simple.pl": "use HTTP::Server::Simple::CGI;\nHTTP::Server::Simple::CGI->new(%P)->run;\n"})
untuned("Twiggy", "twiggy --listen 127.0.0.1:%P app.psgi", {"app.psgi": "sub { [200, [], ['ok']] };\n"})
untuned("Elixir", "elixir server.exs",
        {"server.exs": "{:ok, s} = :gen_tcp.listen(%P, [:binary])\n:gen_tcp.accept(s)\n"})
untuned("Erlang, inets", ["erl", "-noshell", "-eval",
                          "inets:start(), {ok, _} = inets:start(httpd, [{port, %P}, {server_name, \"x\"}, "
                          "{server_root, \"/tmp\"}, {document_root, \"/tmp\"}])."])
untuned("Guile", "guile server.scm",
        {"server.scm": "(use-modules (web server))\n(run-server (lambda (r b) (values '() \"ok\")) 'http '(#:port %P))\n"})
untuned("Prolog", "swipl server.pl",
        {"server.pl": ":- use_module(library(socket)).\n:- initialization(main, main).\n"
                      "main :- tcp_socket(S), tcp_bind(S, %P), tcp_listen(S, 5), tcp_accept(S, _, _).\n"})
untuned("SBCL", "sbcl --script server.lisp",
        {"server.lisp": "(require :sb-bsd-sockets)\n(let ((s (make-instance 'sb-bsd-sockets:inet-socket :type :stream "
                        ":protocol :tcp)))\n  (sb-bsd-sockets:socket-bind s #(127 0 0 1) %P)\n"
                        "  (sb-bsd-sockets:socket-listen s 5)\n  (sb-bsd-sockets:socket-accept s))\n"})
learned("OCaml", "ocaml -I +unix unix.cma server.ml",
        {"server.ml": "let () =\n  let s = Unix.socket Unix.PF_INET Unix.SOCK_STREAM 0 in\n"
                      "  Unix.bind s (Unix.ADDR_INET (Unix.inet_addr_loopback, %P));\n  Unix.listen s 5;\n"
                      "  ignore (Unix.accept s)\n"})
untuned("R, socket", "Rscript server.R", {"server.R": "s <- serverSocket(%P)\nsocketAccept(s, timeout = 99)\n"})
learned("lua 5.1", "lua5.1 main.lua",
        {"main.lua": "local c = dofile('conf.lua')\nlocal s = assert(require('socket').bind('127.0.0.1', c.port))\ns:accept()\n",
         "conf.lua": "return { port = %P, redis = { port = %D } }\n"}, second=True)
untuned("Java, YAML by hand", "java -cp out shop.Main",
        {"shop/Main.java": "package shop;\npublic class Main {\n  public static void main(String[] a) throws Exception {\n"
                           "    String t = java.nio.file.Files.readString(java.nio.file.Path.of(\"config.yml\"));\n"
                           "    int port = Integer.parseInt(t.replaceAll(\"(?s).*http:\\\\s+port: (\\\\d+).*\", \"$1\"));\n"
                           "    new java.net.ServerSocket(port).accept();\n  }\n}\n",
         "config.yml": "smtp:\n  port: %D\nhttp:\n  port: %P\n"},
        build=["javac", "-d", "out", "shop/Main.java"], second=True)
untuned("Java, nio", "java -cp out Nio",
        {"Nio.java": "import java.nio.channels.*;\npublic class Nio {\n  static final int PORT = %P;\n"
                     "  public static void main(String[] a) throws Exception {\n    ServerSocketChannel c = "
                     "ServerSocketChannel.open();\n    c.bind(new java.net.InetSocketAddress(\"127.0.0.1\", PORT));\n"
                     "    c.accept();\n  }\n}\n"}, build=["javac", "-d", "out", "Nio.java"])
untuned("C, getopt", "./chat -v -p %P",
        {"chat.c": C % "int port(int c, char** w) { int o, p = 0; while ((o = getopt(c, w, \"vp:\")) != -1) "
                       "if (o == 'p') p = atoi(optarg); return p; }\n"}, build=["cc", "-o", "chat", "chat.c"])
untuned("Go, INI", "./api", {"main.go": "package main\n\nimport (\n\t\"bufio\"\n\t\"log\"\n\t\"net\"\n\t\"os\"\n\t\"strings\"\n)\n\n"
        "func main() {\n\tf, _ := os.Open(\"api.ini\")\n\tport := \"\"\n\ts := bufio.NewScanner(f)\n\tfor s.Scan() {\n"
        "\t\tif strings.HasPrefix(s.Text(), \"http_port\") {\n\t\t\tport = strings.TrimSpace(strings.Split(s.Text(), \"=\")[1])\n"
        "\t\t}\n\t}\n\tl, err := net.Listen(\"tcp\", \"127.0.0.1:\"+port)\n\tif err != nil {\n\t\tlog.Fatal(err)\n\t}\n\tl.Accept()\n}\n",
        "api.ini": "[mysql]\nport = %D\n[web]\nhttp_port = %P\n"}, build=["go", "build", "-o", "api", "main.go"], second=True)
untuned("HAProxy", "haproxy -db -f haproxy.cfg",
        {"haproxy.cfg": "defaults\n  mode http\n  timeout connect 1s\n  timeout client 1s\n  timeout server 1s\n"
                        "frontend web\n  bind 127.0.0.1:%P\n  default_backend api\nbackend api\n  server one 127.0.0.1:%D\n"},
        second=True)
untuned("Apache", "apache2 -X -f httpd.conf -d .",
        {"httpd.conf": "LoadModule mpm_event_module /usr/lib/apache2/modules/mod_mpm_event.so\n"
                       "LoadModule authz_core_module /usr/lib/apache2/modules/mod_authz_core.so\n"
                       "ServerName localhost\nListen 127.0.0.1:%P\nPidFile apache.pid\nErrorLog error.log\n"})
untuned("Prometheus", "prometheus --config.file=p.yml --web.listen-address=127.0.0.1:%P --storage.tsdb.path=data",
        {"p.yml": "scrape_configs:\n  - job_name: x\n    static_configs:\n      - targets: ['localhost:%D']\n"}, second=True)
untuned("node exporter", "prometheus-node-exporter --web.listen-address=127.0.0.1:%P")
learned("etcd", "etcd --listen-client-urls http://127.0.0.1:%P --advertise-client-urls http://127.0.0.1:%P "
                "--listen-peer-urls http://127.0.0.1:4993")
untuned("beanstalkd", "beanstalkd -l 127.0.0.1 -p %P")
untuned("webfs", "webfsd -F -p %P -r .")
untuned("mini-httpd", "mini_httpd -D -p %P -d .")
untuned("stunnel", "stunnel4 stunnel.conf",
        {"stunnel.conf": "foreground = yes\npid =\n[web]\nclient = yes\naccept = 127.0.0.1:%P\nconnect = 127.0.0.1:%D\n"},
        second=True)
untuned("tinyproxy", "tinyproxy -d -c tiny.conf", {"tiny.conf": "Port %P\nListen 127.0.0.1\nMaxClients 5\n"})
learned("Icecast", "icecast2 -c icecast.xml",
        {"icecast.xml": "<icecast><limits/><authentication/><hostname>x</hostname><listen-socket><port>%P</port>"
                        "</listen-socket><paths><logdir>.</logdir><webroot>.</webroot><adminroot>.</adminroot></paths>"
                        "</icecast>\n"})
untuned("aria2", "aria2c --enable-rpc --rpc-listen-port=%P")
untuned("socat", "socat TCP-LISTEN:%P,bind=127.0.0.1 -")
untuned("netcat", "nc -l 127.0.0.1 %P")
learned("Varnish", "varnishd -F -n %P -a 127.0.0.1:%P -b 127.0.0.1:%D", second=True)

untuned("Hono", "node main.mjs",
        {"main.mjs": "import { serve } from '@hono/node-server';\nimport { Hono } from 'hono';\nconst app = new Hono();\n"
                     "serve({\n  fetch: app.fetch,\n  hostname: '127.0.0.1',\n  port: %P,\n});\n"})
untuned("connect", "node main.js",
        {"main.js": "const connect = require('connect');\nconst app = connect();\nconst { port } = require('./lib/options');\n"
                    "require('http').createServer(app).listen(port);\n", "lib/options.js": "exports.port = %P;\n"})
untuned("node, tsx loader", "node --import tsx main.ts",
        {"main.ts": "import net from 'node:net';\nconst LISTEN_PORT: number = parseInt(process.env.LISTEN_PORT ?? '%P', 10);\n"
                    "net.createServer().listen(LISTEN_PORT);\n"})
untuned("http-proxy", "node gate.js",
        {"gate.js": "const proxy = require('http-proxy').createProxyServer({ target: 'http://127.0.0.1:%D' });\n"
                    "const gate = require('http').createServer((q, s) => proxy.web(q, s));\ngate.listen(%P, '127.0.0.1');\n"},
        second=True)
untuned("Starlette", py("main.py"),
        {"main.py": "import uvicorn\nfrom starlette.applications import Starlette\n"
                    "config = uvicorn.Config(Starlette(), host='127.0.0.1', port=%P)\nuvicorn.Server(config).run()\n"})
untuned("Falcon", py("main.py"),
        {"main.py": "import falcon, json\nfrom wsgiref import simple_server\nwith open('etc/api.json') as f:\n"
                    "    settings = json.load(f)\nsimple_server.make_server(settings['listen']['host'], "
                    "settings['listen']['port'], falcon.App()).serve_forever()\n",
         "etc/api.json": '{"mongo": {"port": %D}, "listen": {"host": "127.0.0.1", "port": %P}}\n'}, second=True)
learned("Werkzeug", py("main.py"),
        {"main.py": "from werkzeug.serving import run_simple\nrun_simple('127.0.0.1', %P, lambda e, s: [])\n"})
untuned("Tornado, options", py("main.py --port=%P --redis=localhost:%D"),
        {"main.py": "import asyncio, tornado.web\nfrom tornado.options import define, options, parse_command_line\n"
                    "define('port', default=8888)\ndefine('redis', default='')\nasync def main():\n    parse_command_line()\n"
                    "    tornado.web.Application([]).listen(options.port)\n    await asyncio.Event().wait()\nasyncio.run(main())\n"},
        second=True)
untuned("rpyc", py("main.py"),
        {"main.py": "import rpyc\nfrom rpyc.utils.server import ThreadedServer\nThreadedServer(rpyc.Service, port=%P).start()\n"})
untuned("pyftpdlib", py("-m pyftpdlib -i 127.0.0.1 -p %P"))
untuned("ZeroMQ", py("main.py"),
        {"main.py": "import zmq\ns = zmq.Context().socket(zmq.REP)\ns.bind('tcp://127.0.0.1:%P')\ns.recv()\n"})
untuned("gRPC", py("main.py"),
        {"main.py": "import grpc\nfrom concurrent import futures\ns = grpc.server(futures.ThreadPoolExecutor())\n"
                    "if not s.add_insecure_port('127.0.0.1:%P'):\n    raise SystemExit(1)\ns.start()\ns.wait_for_termination()\n"})
untuned("socketserver", py("-m chat.server"),
        {"chat/__init__.py": "", "chat/server.py": "import socketserver\nfrom .constants import ADDRESS\n"
         "socketserver.TCPServer(ADDRESS, socketserver.BaseRequestHandler).serve_forever()\n",
         "chat/constants.py": "CHAT_PORT = %P\nADDRESS = ('127.0.0.1', CHAT_PORT)\n"})
untuned("WEBrick, YAML", "ruby server.rb",
        {"server.rb": "require 'webrick'\nrequire 'yaml'\nconf = YAML.load_file(File.join(__dir__, 'config', 'server.yml'))\n"
                      "WEBrick::HTTPServer.new(Port: conf['web']['port']).start\n",
         "config/server.yml": "memcached:\n  port: %D\nweb:\n  port: %P\n"}, second=True)
untuned("Go, flag set", "./shop -port %P -cache 127.0.0.1:%D",
        {"main.go": "package main\n\nimport (\n\t\"flag\"\n\t\"fmt\"\n\t\"log\"\n\t\"net/http\"\n)\n\nfunc main() {\n"
                    "\tp := flag.Int(\"port\", 8080, \"\")\n\tflag.String(\"cache\", \"\", \"\")\n\tflag.Parse()\n"
                    "\tlog.Fatal(http.ListenAndServe(fmt.Sprintf(\"127.0.0.1:%d\", *p), nil))\n}\n"},
        build=["go", "build", "-o", "shop", "main.go"], second=True)
learned("C, environment", "./echo",
        {"echo.c": C % "int port(int c, char** w) { const char* p = getenv(\"ECHO_PORT\"); return p ? atoi(p) : 7007; }\n"},
        build=["cc", "-o", "echo", "echo.c"], environment={"ECHO_PORT": "%P"})
untuned("Rust, environment", "./server",
        {"main.rs": RUST % "    let port: u16 = std::env::var(\"SHOP_PORT\").ok().and_then(|p| p.parse().ok()).unwrap_or(%D);\n"},
        build=["rustc", "-o", "server", "main.rs"], environment={"SHOP_PORT": "%P"}, second=True)
untuned("Privoxy", "privoxy --no-daemon privoxy.conf", {"privoxy.conf": "listen-address 127.0.0.1:%P\nconfdir .\n"})

# Chosen after the rows above, by what developers run, and without a look at the method.
untuned("NATS", "nats-server -a 127.0.0.1 -p %P")
add("MariaDB", "mariadbd --defaults-file=my.cnf",
        {"my.cnf": "[client]\nport = %D\n\n[mysqld]\nuser = root\ndatadir = ./data\nsocket = m.sock\n"
                   "bind-address = 127.0.0.1\nport = %P\n"},
        build=["sh", "-c", "mariadb-install-db --no-defaults --user=\"$(id -un)\" --datadir=\"$PWD/data\" --skip-test-db"],
        second=True)
untuned("Squid", "squid -N -d 1 -f squid.conf",
        {"squid.conf": "http_port 127.0.0.1:%P\ncache_peer 127.0.0.1 parent %D 0 no-query\nhttp_access allow localhost\n"
                       "pid_filename none\naccess_log none\ncache_log /dev/null\nnetdb_filename none\n"
                       "pinger_enable off\nshutdown_lifetime 1 second\n"}, second=True)
untuned("git daemon", "git daemon --listen=127.0.0.1 --port=%P --base-path=. --export-all")
untuned("svnserve", "svnserve -d --foreground -r . --listen-host 127.0.0.1 --listen-port %P")
untuned("hg serve", "hg serve -a 127.0.0.1 -p %P", build=["hg", "init"])
untuned("Fossil", "fossil server --localhost --nojail --port %P shop.fossil", build=["fossil", "init", "-A", "dev", "shop.fossil"])
add("rsync", "rsync --daemon --no-detach --config=rsyncd.conf",
        {"rsyncd.conf": "address = 127.0.0.1\nport = %P\nuse chroot = no\nlog file = rsync.log\n\n[files]\npath = /tmp\n"})
add("iperf3", "iperf3 -s", port=5201)
untuned("distccd", "distccd --no-detach --log-stderr --daemon --allow 127.0.0.1 --listen 127.0.0.1 --port %P")
untuned("gdbserver", "gdbserver --once 127.0.0.1:%P /bin/sleep 99")
learned("Dropbear", "dropbear -F -E -r key -P dropbear.pid -p 127.0.0.1:%P", build=["dropbearkey", "-t", "ed25519", "-f", "key"])
untuned("ngIRCd", "ngircd -n -f ngircd.conf",
        {"ngircd.conf": "[Global]\nName = irc.localhost.test\nInfo = x\nListen = 127.0.0.1\nPorts = %P\n"})
learned("Prosody", "prosody -F --config prosody.cfg.lua",
        {"prosody.cfg.lua": "run_as_root = true\ndata_path = '.'\nmodules_disabled = { 's2s' }\ninterfaces = { '127.0.0.1' }\n"
                            "c2s_ports = { %P }\nVirtualHost 'localhost'\n"})
add("Transmission", "transmission-daemon -f -g settings",
        {"settings/settings.json": '{"bind-address-ipv4": "127.0.0.1", "bind-address-ipv6": "::1", '
                                   '"dht-enabled": false, "lpd-enabled": false, "pex-enabled": false, '
                                   '"utp-enabled": false, "port-forwarding-enabled": false, '
                                   '"rpc-bind-address": "127.0.0.1", "rpc-port": %P}\n'})
untuned("nghttpd", "nghttpd --no-tls -a 127.0.0.1 %P")
untuned("websocketd", "websocketd --address=127.0.0.1 --port=%P cat")
untuned("Pushgateway", "prometheus-pushgateway --web.listen-address=127.0.0.1:%P")
untuned("rinetd", "rinetd -f -c rinetd.conf", {"rinetd.conf": "127.0.0.1 %P 127.0.0.1 %D\n"}, second=True)
untuned("php-cgi", "php-cgi -b 127.0.0.1:%P")
untuned("epmd", "epmd -d -port %P")
untuned("H2", "java -cp /usr/share/java/h2.jar org.h2.tools.Server -tcp -tcpPort %P -baseDir .")
untuned("sslh", "sslh-select -f -n -p 127.0.0.1:%P --http 127.0.0.1:%D", second=True)
untuned("Shell In A Box", "shellinaboxd -t -p %P --localhost-only -s /:AUTH:HOME:/bin/true")
untuned("rmiregistry", "rmiregistry %P")
learned("Java, JDWP", "java -agentlib:jdwp=transport=dt_socket,server=y,suspend=n,address=127.0.0.1:%P Main.java",
        {"Main.java": "public class Main {\n  public static void main(String[] a) throws Exception {\n"
                      "    Thread.sleep(60000);\n  }\n}\n"})
learned("Jetty", ["java", "-cp", "out:/usr/share/java/*", "Web"],
        {"Web.java": "import org.eclipse.jetty.server.Server;\npublic class Web {\n  public static void main(String[] a) throws "
                     "Exception {\n    Server server = new Server(Integer.parseInt(System.getenv(\"JETTY_PORT\")));\n"
                     "    server.start();\n    server.join();\n  }\n}\n"},
        build=["javac", "-cp", "/usr/share/java/*", "-d", "out", "Web.java"], environment={"JETTY_PORT": "%P"})
untuned("Java, jar", "java -jar target/shop.jar",
        {"src/main/java/Server.java": JAVA % PROPERTIES,
         "src/main/resources/application.properties": "spring.redis.port=%D\nserver.port=%P\n"},
        build=["sh", "-c", "javac -d target/classes src/main/java/Server.java && jar cfe target/shop.jar Server "
                           "-C target/classes Server.class -C src/main/resources application.properties"], second=True)
add("Groovy", "groovy server.groovy",
        {"server.groovy": "def config = new ConfigSlurper().parse(new File('config.groovy').toURL())\n"
                          "new ServerSocket(config.http.port).accept()\n",
         "config.groovy": "mail { port = %D }\nhttp { port = %P }\n"}, second=True)
learned("Clojure", "clojure server.clj",
        {"server.clj": "(require '[clojure.edn :as edn])\n(def config (edn/read-string (slurp \"config.edn\")))\n"
                       "(.accept (java.net.ServerSocket. (get-in config [:http :port])))\n",
         "config.edn": "{:db {:host \"localhost\" :port %D}\n :http {:port %P}}\n"}, second=True)
learned("Nim", "./server",
        {"server.nim": "import std/[asynchttpserver, asyncdispatch]\nconst port = Port(%P)\nproc answer(r: Request) {.async.} =\n"
                       "  await r.respond(Http200, \"ok\")\nwaitFor newAsyncHttpServer().serve(port, answer, \"127.0.0.1\")\n"},
        build=["nim", "c", "--hints:off", "--nimcache:cache", "server.nim"])
untuned("gawk", "gawk -f server.awk",
        {"server.awk": "BEGIN {\n    service = \"/inet/tcp/%P/0/0\"\n    if ((service |& getline line) < 0) {\n"
                       "        print \"can't listen: \" ERRNO > \"/dev/stderr\"\n        exit 1\n    }\n}\n"})
untuned("bash, sourced .env", "bash serve.sh",
        {"serve.sh": "set -a\nsource .env\nexec ruby -run -e httpd . -b 127.0.0.1 -p \"$WEB_PORT\"\n",
         ".env": "DATABASE_URL=postgres://localhost:%D/shop\nWEB_PORT=%P\n"}, second=True)
untuned("make serve", "make serve", {"Makefile": "PORT ?= %P\n\n.PHONY: serve\nserve:\n\tpython3 -m http.server $(PORT)\n"})
learned("rake serve", "rake serve",
        {"Rakefile": "require 'webrick'\n\ndesc 'Serve'\ntask :serve do\n  WEBrick::HTTPServer.new("
                     "BindAddress: '127.0.0.1', Port: ENV.fetch('PORT', %P).to_i).start\nend\n"})
untuned("Foreman", "foreman start", {"Procfile": "web: python3 -m http.server $PORT\n", ".env": "PORT=%P\n"})
untuned("Supervisor", "supervisord -n -c supervisord.conf",
        {"supervisord.conf": "[supervisord]\npidfile = s.pid\nlogfile = s.log\n\n[inet_http_server]\nport = 127.0.0.1:%P\n"})

untuned("Thin", "thin start -a 127.0.0.1 -p %P", RACK)
untuned("Unicorn", "unicorn -c config/unicorn.rb",
        {"config.ru": "REDIS = ENV.fetch('REDIS_URL', 'redis://localhost:%D/0')\nrun ->(env) { [200, {}, ['ok']] }\n",
         "config/unicorn.rb": "worker_processes 1\nlisten '127.0.0.1:%P'\n"}, second=True)
untuned("Rails", "ruby bin/rails server -b 127.0.0.1 -p %P",
        {"bin/rails": "APP_PATH = File.expand_path('../config/application', __dir__)\nrequire 'rails/commands'\n",
         "config/application.rb": "require 'rails'\nrequire 'action_controller/railtie'\n\nclass Shop < Rails::Application\n"
                                  "  config.eager_load = false\n  config.secret_key_base = 'x'\n"
                                  "  routes.append { root to: ->(env) { [200, {}, ['ok']] } }\nend\n",
         "config.ru": "require_relative 'config/application'\nShop.initialize!\nrun Shop\n",
         "log/x": "", "tmp/pids/x": ""})
untuned("EventMachine", "ruby echo.rb",
        {"echo.rb": "require 'eventmachine'\nmodule Echo\n  PORT = %P\n  def receive_data(data) = send_data(data)\nend\n"
                    "EventMachine.run { EventMachine.start_server('127.0.0.1', Echo::PORT, Echo) }\n"})
untuned("Catalyst", "perl script/shop_server.pl -p %P",
        {"script/shop_server.pl": "use lib 'lib';\nuse Catalyst::ScriptRunner;\nCatalyst::ScriptRunner->run('Shop', 'Server');\n",
         "lib/Shop.pm": "package Shop;\nuse Moose;\nuse Catalyst;\nextends 'Catalyst';\n__PACKAGE__->setup;\n1;\n"})
add("hypnotoad", "hypnotoad -f shop.pl",
        {"shop.pl": "use Mojolicious::Lite;\napp->config(hypnotoad => {listen => ['http://127.0.0.1:%P'], workers => 1});\n"
                    "get '/' => {text => 'ok'};\napp->start;\n"})
untuned("Net::Server", "perl chat.pl --port=127.0.0.1:%P",
        {"chat.pl": "package Chat;\nuse base 'Net::Server::PreFork';\nsub process_request { print \"ok\\n\" }\nChat->run;\n"})
untuned("POE", "perl server.pl",
        {"server.pl": "use POE 'Component::Server::TCP';\nPOE::Component::Server::TCP->new(Address => '127.0.0.1', Port => %P,\n"
                      "    ClientInput => sub { });\nPOE::Kernel->run;\n"})

untuned("uWSGI", "uwsgi --ini uwsgi.ini",
        {**WSGI, "uwsgi.ini": "[uwsgi]\nplugin = python3\nmodule = app:app\nenv = BROKER_URL=amqp://localhost:%D//\n"
                              "http-socket = 127.0.0.1:%P\ndie-on-term = true\n"}, second=True)
untuned("cheroot", py("main.py"),
        {"main.py": "from cheroot import wsgi\nfrom app import app\nwsgi.Server(('127.0.0.1', %P), app).start()\n", **WSGI})
untuned("web.py", py("main.py 127.0.0.1:%P"),
        {"main.py": "import web\n\nclass Home:\n    def GET(self):\n        return 'ok'\n\n"
                    "if __name__ == '__main__':\n    web.application(('/', 'Home'), globals()).run()\n"})
untuned("livereload", py("watch.py"),
        {"watch.py": "from livereload import Server\nserver = Server()\nserver.watch('*.html')\n"
                     "server.serve(root='.', host='127.0.0.1', port=%P)\n", **WEB})
untuned("FastAPI, settings", py("main.py"),
        {"main.py": "import uvicorn\nfrom fastapi import FastAPI\nfrom pydantic import BaseSettings\n\n"
                    "class Settings(BaseSettings):\n    database_url: str\n    http_port: int\n\n    class Config:\n"
                    "        env_file = '.env'\n\nsettings = Settings()\nuvicorn.run(FastAPI(), port=settings.http_port)\n",
         ".env": "DATABASE_URL=postgresql://localhost:%D/shop\nHTTP_PORT=%P\n"}, second=True)
untuned("hug", "hug -f api.py -p %P", {"api.py": "import hug\n\n@hug.get()\ndef home():\n    return 'ok'\n"})
untuned("Autobahn", py("main.py"),
        {"main.py": "import asyncio, os\nfrom autobahn.asyncio.websocket import WebSocketServerFactory\n\n"
                    "async def main():\n    port = int(os.environ['WS_PORT'])\n    loop = asyncio.get_running_loop()\n"
                    "    server = await loop.create_server(WebSocketServerFactory(), '127.0.0.1', port)\n"
                    "    await server.serve_forever()\nasyncio.run(main())\n"}, environment={"WS_PORT": "%P"})
untuned("Radicale", "radicale --config radicale.ini",
        {"radicale.ini": "[server]\nhosts = 127.0.0.1:%P\n\n[storage]\nfilesystem_folder = calendars\n"})
untuned("pydoc", py("-m pydoc -n 127.0.0.1 -p %P"))
untuned("smtpd", py("-W ignore -m smtpd -n -c DebuggingServer 127.0.0.1:%P"))
add("wsgiref", py("-m wsgiref.simple_server"), port=8000)
untuned("multiprocessing manager", py("queue_server.py"),
        {"queue_server.py": "from multiprocessing.managers import BaseManager\nfrom queue import Queue\nwork = Queue()\n"
                            "BaseManager.register('work', callable=lambda: work)\n"
                            "BaseManager(address=('', %P), authkey=b'x').get_server().serve_forever()\n"})
untuned("mitmdump", "mitmdump --listen-host 127.0.0.1 -p %P")

add("VitePress", "vitepress dev", {"index.md": "# x\n", "package.json": '{"type": "module"}\n'}, port=5173)
add("Rspack", "rspack serve",
        {"rspack.config.js": "module.exports = {\n  mode: 'development',\n  entry: './main.js',\n"
                             "  devServer: { host: '127.0.0.1', port: %P },\n};\n", "main.js": "console.log(1);\n",
         "package.json": '{"name": "pack"}\n'})
learned("rollup-plugin-serve", "rollup -c -w",
        {"rollup.config.mjs": "import serve from 'rollup-plugin-serve';\nexport default {\n  input: 'main.js',\n"
                              "  output: { file: 'dist/out.js' },\n  plugins: [serve({ contentBase: 'dist', host: '127.0.0.1', "
                              "port: %P })],\n};\n", "main.js": "console.log(1);\n", "package.json": "{}"})
learned("gulp-connect", "gulp serve",
        {"gulpfile.js": "const connect = require('gulp-connect');\nexports.serve = (done) => {\n"
                        "  connect.server({ root: '.', host: '127.0.0.1', port: %P });\n  done();\n};\n"})
add("local-web-server", "ws", port=8000)
add("lite-server", "lite-server", {**WEB, "bs-config.json": '{"port": %P, "open": false, "ui": false}\n'})
untuned("Verdaccio", "verdaccio -c verdaccio.yaml",
        {"verdaccio.yaml": "storage: ./storage\nuplinks:\n  office:\n    url: http://localhost:%D/\npackages:\n  '**':\n"
                           "    access: $all\n    proxy: office\nlisten: 127.0.0.1:%P\n"}, second=True)
untuned("Node-RED", "node-red -u flows -p %P", {"flows/flows.json": "[]"})
untuned("TiddlyWiki", "tiddlywiki . --listen port=%P",
        {"tiddlywiki.info": '{"plugins": ["tiddlywiki/tiddlyweb", "tiddlywiki/filesystem"], "themes": []}\n'})
learned("PeerJS", "peerjs --host 127.0.0.1 --port %P")
untuned("Fastify CLI", "fastify start -l info -p %P plugin.js", {"plugin.js": "module.exports = async (fastify, options) => {};\n"})
untuned("GraphQL Yoga", "node index.js",
        {"index.js": "const { createSchema, createYoga } = require('graphql-yoga');\nconst { createServer } = require('http');\n"
                     "const schema = createSchema({ typeDefs: 'type Query { on: Boolean }' });\nconst yoga = createYoga({ schema });\n"
                     "createServer(yoga).listen(process.env.GRAPHQL_PORT);\n"}, environment={"GRAPHQL_PORT": "%P"})
untuned("NestJS", "tsx src/main.ts",
        {"src/main.ts": "import 'reflect-metadata';\nimport { Module } from '@nestjs/common';\n"
                        "import { NestFactory } from '@nestjs/core';\n\n@Module({})\nclass AppModule {}\n\n"
                        "async function bootstrap() {\n  const app = await NestFactory.create(AppModule);\n"
                        "  await app.listen(process.env.PORT ?? %P);\n}\nbootstrap();\n",
         "tsconfig.json": '{"compilerOptions": {"experimentalDecorators": true, "module": "commonjs"}}\n'})
untuned("Feathers", "node src/index.js",
        {"src/index.js": "const { feathers } = require('@feathersjs/feathers');\nconst express = require('@feathersjs/express');\n"
                         "const app = express(feathers());\napp.set('port', require('../config/default.json').port);\n"
                         "app.listen(app.get('port'));\n",
         "config/default.json": '{"host": "localhost", "port": %P, "mongodb": "mongodb://localhost:%D/shop"}\n'}, second=True)
untuned("smtp-server", "node mail.js",
        {"mail.js": "const { SMTPServer } = require('smtp-server');\nconst server = new SMTPServer({ authOptional: true });\n"
                    "server.on('error', (error) => console.error(error.message));\nserver.listen(%P, '127.0.0.1');\n"})
untuned("grpc-js", "node rpc.js",
        {"rpc.js": "const grpc = require('@grpc/grpc-js');\nconst server = new grpc.Server();\n"
                   "server.bindAsync('127.0.0.1:%P', grpc.ServerCredentials.createInsecure(), (error) => {\n"
                   "  if (error) throw error;\n});\n"})
untuned("http2", "node h2.mjs",
        {"h2.mjs": "import http2 from 'node:http2';\nimport { parseArgs } from 'node:util';\n"
                   "const { values } = parseArgs({ options: { listen: { type: 'string', short: 'l', default: '%P' } } });\n"
                   "http2.createServer().listen(Number(values.listen), '127.0.0.1');\n"})
learned("node --inspect", "node --inspect=127.0.0.1:%P worker.js", {"worker.js": "setInterval(() => {}, 1000);\n"})
learned("Aedes", "node broker.js",
        {"broker.js": "const config = require('./package.json').config;\nconst { Aedes } = require('aedes');\n"
                      "Aedes.createBroker().then((broker) => require('net').createServer(broker.handle).listen(config.mqtt));\n",
         "package.json": '{"name": "broker", "config": {"mqtt": %P, "admin": %D}}\n'}, second=True)
untuned("Faye", "node faye.js",
        {"faye.js": "const faye = require('faye');\nconst server = require('http').createServer();\n"
                    "new faye.NodeAdapter({ mount: '/push' }).attach(server);\nserver.listen({ host: '127.0.0.1', port: %P });\n"})
untuned("npx", "npx http-server -a 127.0.0.1 -p %P", {"package.json": '{"name": "pages", "private": true}\n'})
untuned("npm workspace", "npm run dev --workspace=api",
        {"package.json": '{"name": "all", "private": true, "workspaces": ["packages/api", "packages/web"]}\n',
         "packages/api/package.json": '{"name": "api", "version": "1.0.0", "scripts": {"dev": "node src/index.js"}}\n',
         "packages/api/src/index.js": "const { port } = require('./config');\n" + HTTP + ".listen(port);\n",
         "packages/api/src/config.js": "module.exports = { port: Number(process.env.PORT || %P) };\n",
         "packages/web/package.json": '{"name": "web", "version": "1.0.0", "scripts": {"dev": "vite --port %D"}}\n'},
        second=True)
untuned("concurrently", "npm run dev",
        {"package.json": '{"name": "both", "scripts": {"dev": "concurrently \\"node api.js\\" \\"node worker.js\\""}}\n',
         "api.js": HTTP + ".listen(%P);\n", "worker.js": "setInterval(() => {}, 1000);\n"})
untuned("cross-env", "npm run serve",
        {"package.json": '{"name": "own", "scripts": {"serve": "cross-env HTTP_PORT=%P node server.js"}}\n',
         "server.js": HTTP + ".listen(process.env.HTTP_PORT);\n"})
add("babel-node", "babel-node --presets @babel/preset-env server.js",
        {"server.js": "import http from 'http';\nimport { port } from './settings';\nhttp.createServer().listen(port);\n",
         "settings.js": "export const metricsPort = %D;\nexport const port = %P;\n"}, second=True)
untuned("tsc, dist", "node dist/server.js",
        {"src/server.ts": "import { createServer } from 'http';\nimport { settings } from './settings';\n\n"
                          "createServer().listen(settings.port);\n",
         "src/settings.ts": "export const settings: { port: number } = { port: %P };\n",
         "tsconfig.json": '{"compilerOptions": {"outDir": "dist", "module": "commonjs", "types": ["node"], "skipLibCheck": true}}\n'},
        build=["node", "node_modules/typescript/bin/tsc"])
add("CoffeeScript", "coffee server.coffee",
        {"server.coffee": "http = require 'http'\nport = process.env.PORT or %P\n"
                          "http.createServer((request, response) -> response.end 'ok').listen port\n"})

# Chosen after the rows above, in the same way.
untuned("Prism", "prism mock openapi.yaml",
        {"openapi.yaml": "openapi: 3.0.3\ninfo: {title: Shop, version: '1'}\nservers:\n  - url: http://localhost:%D/v1\npaths:\n"
                         "  /orders:\n    get:\n      responses:\n        '200': {description: ok}\n"}, port=4010, second=True)
untuned("Mockoon", "mockoon-cli start --data shop.json --disable-log-to-file",
        {"shop.json": '{"uuid": "a", "lastMigration": 33, "name": "shop", "port": %P, "hostname": "127.0.0.1", '
                      '"endpointPrefix": "", "latency": 0, "folders": [], "routes": [], "rootChildren": [], '
                      '"proxyMode": false, "proxyHost": "", "headers": [], "data": [], "callbacks": []}\n'})
untuned("docsify", "docsify serve docs", {"docs/index.html": "<!doctype html><div id=app></div>\n", "docs/README.md": "# x\n"},
        port=3000)
untuned("reveal-md", "reveal-md slides.md --disable-auto-open", {"slides.md": "# one\n\n---\n\n# two\n"}, port=1948)
learned("Ganache", "ganache --server.host 127.0.0.1 --server.port %P")
untuned("Dynalite", "dynalite", port=4567)
untuned("S3rver", "s3rver --directory buckets --address 127.0.0.1 --port %P", {"buckets/x": ""})
untuned("Hexo", "hexo server",
        {"_config.yml": "title: x\nurl: http://example.test\ntheme: plain\nserver:\n  port: %P\n",
         "package.json": '{"name": "blog", "private": true, "hexo": {"version": "7.0.0"}, "dependencies": '
                         '{"hexo": "*", "hexo-server": "*"}}\n', "source/_posts/one.md": "---\ntitle: one\n---\nok\n"})
learned("Rsbuild", "rsbuild dev",
        {"rsbuild.config.mjs": "export default {\n  source: { entry: { index: './main.js' } },\n"
                               "  server: { port: %P, strictPort: true },\n};\n", "main.js": "console.log(1);\n",
         "package.json": '{"name": "pack"}\n'})
learned("Nitro", "nitro dev",
        {"nitro.config.mjs": "export default {};\n", "routes/index.js": "export default () => 'ok';\n",
         "package.json": '{"name": "nitro-web", "type": "module"}\n'}, port=3000)
learned("pm2-runtime", "pm2-runtime ecosystem.config.js",
        {"ecosystem.config.js": "module.exports = {\n  apps: [{ name: 'api', script: 'api.js', env: { HTTP_PORT: %P, "
                                "MONGO_URL: 'mongodb://localhost:%D/shop' } }],\n};\n",
         "api.js": HTTP + ".listen(process.env.HTTP_PORT);\n"}, second=True)
untuned("node-foreman", "nf start",
        {"Procfile": "web: node server.js\n", "server.js": HTTP + ".listen(process.env.PORT || 3999);\n"}, port=5000)
untuned("MailDev", "maildev", port=1080)
learned("y-websocket", "y-websocket", environment={"HOST": "127.0.0.1", "PORT": "%P"})
untuned("StatsD", "node node_modules/statsd/stats.js config.js",
        {"config.js": "{\n  graphitePort: %D,\n  graphiteHost: '127.0.0.1',\n  port: 8125,\n  mgmt_address: '127.0.0.1',\n"
                      "  mgmt_port: %P,\n  backends: ['./backends/console']\n}\n"}, second=True)
untuned("Karma", "karma start", {"karma.conf.js": "module.exports = (config) => config.set({ browsers: [], files: [] });\n"},
        port=9876)
untuned("Playwright", "playwright-core run-server --host 127.0.0.1 --port %P")
learned("servor", "servor . index.html", WEB, port=8080)
untuned("local-cors-proxy", "lcp --proxyUrl http://localhost:%D --port %P", second=True)
untuned("Redis Commander", "redis-commander --nosave --address 127.0.0.1 --port %P --redis-port %D", second=True)
untuned("ssh2", "node sftp.mjs",
        {"sftp.mjs": "import { readFileSync } from 'fs';\nimport ssh from 'ssh2';\nconst SFTP_PORT = %P;\n"
                     "new ssh.Server({ hostKeys: [readFileSync('host.key')] }, () => {}).listen(SFTP_PORT, '127.0.0.1');\n"},
        build=["ssh-keygen", "-q", "-t", "rsa", "-m", "PEM", "-N", "", "-f", "host.key"])
untuned("ftp-srv", "node ftp.js",
        {"ftp.js": "const FtpSrv = require('ftp-srv');\nconst ftp = new FtpSrv({ url: 'ftp://127.0.0.1:%P', anonymous: true });\n"
                   "ftp.listen().then(() => console.log('ready'));\n"})
learned("jayson", "node rpc.js",
        {"rpc.js": "const jayson = require('jayson');\nconst { rpc } = require('./etc/services');\n"
                   "jayson.server({ add: ([a, b], done) => done(null, a + b) }).tcp().listen(rpc.port, rpc.host);\n",
         "etc/services.json": '{"rpc": {"host": "127.0.0.1", "port": %P}, "queue": {"host": "127.0.0.1", "port": %D}}\n'},
        second=True)
untuned("Apollo Server", "node index.mjs",
        {"index.mjs": "import { ApolloServer } from '@apollo/server';\n"
                      "import { startStandaloneServer } from '@apollo/server/standalone';\n"
                      "const server = new ApolloServer({ typeDefs: 'type Query { on: Boolean }' });\n"
                      "const { url } = await startStandaloneServer(server, { listen: { port: %P } });\nconsole.log(url);\n"})
learned("tRPC", "tsx watch src/server.ts",
        {"src/server.ts": "import { initTRPC } from '@trpc/server';\n"
                          "import { createHTTPServer } from '@trpc/server/adapters/standalone';\nimport { ports } from './ports';\n\n"
                          "const t = initTRPC.create();\nconst router = t.router({ on: t.procedure.query(() => true) });\n"
                          "createHTTPServer({ router }).listen(ports.trpc);\n",
         "src/ports.ts": "export const ports = { web: %D, trpc: %P } as const;\n"}, second=True)
untuned("Elysia", "bun run src/index.ts",
        {"src/index.ts": "import { Elysia } from 'elysia';\n\nnew Elysia().get('/', () => 'ok').listen(Bun.env.API_PORT ?? 3000);\n",
         ".env": "API_PORT=%P\n"})
untuned("deno task", "deno task dev",
        {"deno.json": '{"tasks": {"dev": "deno run --allow-net --watch src/main.ts"}}\n',
         "src/main.ts": "import { port } from './config.ts';\n\nDeno.serve({ port }, () => new Response('ok'));\n",
         "src/config.ts": "export const port = %P;\n"})
untuned("pnpm, filtered", "pnpm -C shop --filter api dev",
        {"shop/package.json": '{"name": "all", "private": true}\n', "shop/pnpm-workspace.yaml": "packages:\n  - apps/*\n",
         "shop/apps/api/package.json": '{"name": "api", "scripts": {"dev": "node --watch src/main.js"}}\n',
         "shop/apps/api/src/main.js": "const { HTTP_PORT } = require('../../../shared/ports');\n" + HTTP + ".listen(HTTP_PORT);\n",
         "shop/shared/ports.js": "exports.HTTP_PORT = %P;\n"})
untuned("yarn start", "yarn start",
        {"package.json": '{"name": "own", "private": true, "scripts": {"start": "node . --listen 127.0.0.1:%P"}}\n',
         "index.js": "const [host, port] = process.argv[3].split(':');\n" + HTTP + ".listen(port, host);\n"})
untuned("budo", "budo main.js", {"main.js": "console.log(1);\n"}, port=9966)
untuned("Vite, preview", "vite preview", {"dist/index.html": "<!doctype html>\n", "package.json": '{"type": "module"}\n'}, port=4173)
untuned("Bundle Analyzer", "webpack-bundle-analyzer stats.json --no-open -h 127.0.0.1", PACK, port=8888,
        build=["sh", "-c", "node node_modules/webpack/bin/webpack.js --json > stats.json"])

untuned("dnsmasq", "dnsmasq -k -C dnsmasq.conf",
        {"dnsmasq.conf": "port=%P\nlisten-address=127.0.0.1\nbind-interfaces\nno-resolv\nno-hosts\nuser=\ngroup=\npid-file=\n"
                         "address=/shop.test/127.0.0.1\n"})
learned("sshd", "/usr/sbin/sshd -D -e -f sshd_config",
        {"sshd_config": "Port %P\nListenAddress 127.0.0.1\nHostKey host_key\nPidFile none\nUsePAM no\n"},
        build=["sh", "-c", "mkdir -p /run/sshd && ssh-keygen -q -t ed25519 -N '' -f host_key"])
untuned("vsftpd", "vsftpd vsftpd.conf",
        {"vsftpd.conf": "listen=YES\nlisten_ipv6=NO\nbackground=NO\nlisten_address=127.0.0.1\nlisten_port=%P\n"
                        "anonymous_enable=YES\nrun_as_launching_user=YES\n"})
learned("Gearman", "gearmand -L 127.0.0.1 -l stderr", port=4730)
untuned("Alertmanager", "prometheus-alertmanager --config.file=a.yml --storage.path=data --cluster.listen-address=",
        {"a.yml": "route:\n  receiver: hook\nreceivers:\n  - name: hook\n    webhook_configs:\n"
                  "      - url: http://localhost:%D/alerts\n"}, port=9093, second=True)
untuned("VictoriaMetrics", "victoria-metrics -httpListenAddr=127.0.0.1:%P -storageDataPath=data")
untuned("rclone", "rclone serve webdav . --addr 127.0.0.1:%P")
learned("Pelican", "pelican --listen", {"pelicanconf.py": "SITENAME = 'x'\nPORT = %P\n", "output/index.html": "x\n"})
untuned("Django, runserver_plus", py("manage.py runserver_plus"),
        {**DJANGO, "settings.py": DJANGO["settings.py"] +
                                  "INSTALLED_APPS = ['django.contrib.staticfiles', 'django_extensions']\nSTATIC_URL = 'static/'\n"
                                  "RUNSERVERPLUS_SERVER_ADDRESS_PORT = '127.0.0.1:%P'\n"
                                  "CACHES = {'default': {'BACKEND': 'django.core.cache.backends.redis.RedisCache', "
                                  "'LOCATION': 'redis://127.0.0.1:%D'}}\n"}, second=True)
untuned("Flask-SocketIO", py("app.py"),
        {"app.py": "import os\nfrom flask import Flask\nfrom flask_socketio import SocketIO\n\napp = Flask(__name__)\n"
                   "socketio = SocketIO(app, async_mode='threading')\n\nif __name__ == '__main__':\n"
                   "    socketio.run(app, host='127.0.0.1', port=int(os.environ['SOCKET_PORT']), allow_unsafe_werkzeug=True)\n"},
        environment={"SOCKET_PORT": "%P"})
untuned("pserve", "pserve3 development.ini",
        {"development.ini": "[app:main]\nuse = call:shop:main\nsqlalchemy.url = postgresql://localhost:%D/shop\n\n[server:main]\n"
                            "use = egg:waitress#main\nlisten = 127.0.0.1:%P\n",
         "shop.py": "from pyramid.config import Configurator\n\ndef main(global_config, **settings):\n"
                    "    return Configurator(settings=settings).make_wsgi_app()\n"},
        environment={"PYTHONPATH": "."}, second=True)
untuned("aiohttp.web", py("-m aiohttp.web -H 127.0.0.1 -P %P app:create"),
        {"app.py": "from aiohttp import web\n\ndef create(arguments):\n    return web.Application()\n"})
untuned("pylsp", "pylsp --tcp", port=2087)
untuned("AsyncSSH", py("server.py"),
        {"server.py": "import asyncio\nimport asyncssh\n\nasync def main():\n"
                      "    await asyncssh.listen('127.0.0.1', %P, server_host_keys=[asyncssh.generate_private_key('ssh-ed25519')])\n"
                      "    await asyncio.Event().wait()\n\nasyncio.run(main())\n"})
untuned("Pyro4 name server", py("-m Pyro4.naming"), port=9090)
learned("Dask", "dask-scheduler --host 127.0.0.1", port=8786)
untuned("httpbin", py("-m httpbin.core --host 127.0.0.1 --port %P"))
untuned("Locust", "locust",
        {"locustfile.py": "from locust import HttpUser, task\n\nclass Visitor(HttpUser):\n    host = 'http://localhost:%D'\n\n"
                          "    @task\n    def home(self):\n        self.client.get('/')\n",
         "locust.conf": "web-host = 127.0.0.1\nweb-port = %P\nusers = 5\n"}, second=True)
untuned("python -c", [PYTHON, "-c", "import socketserver; socketserver.TCPServer(('127.0.0.1', %P), "
                                    "socketserver.StreamRequestHandler).serve_forever()"])

learned("YARD", "yard server", {"lib/shop.rb": "# A shop.\nclass Shop\nend\n", "README.md": "# x\n"}, port=8808)
untuned("Grape", "puma -b tcp://127.0.0.1:%P",
        {"config.ru": "require 'grape'\n\nclass Shop < Grape::API\n  get(:on) { 'ok' }\nend\n\nrun Shop\n"})
untuned("rackup, options in config.ru", "rackup",
        {"config.ru": "#\\ -s webrick -o 127.0.0.1 -p %P\nrun ->(env) { [200, {}, ['ok']] }\n"})
learned("rdbg", "rdbg3.1 -O -n --port %P app.rb", {"app.rb": "sleep 99\n"})
untuned("ruby -rsocket -e", ["ruby", "-rsocket", "-e", "TCPServer.open('127.0.0.1', %P) { |s| loop { s.accept.close } }"])
untuned("PHP-FPM", "php-fpm8.2 -F -R -p . -y fpm.conf",
        {"fpm.conf": "[global]\nerror_log = fpm.log\n\n[www]\nuser = nobody\ngroup = nogroup\nlisten = 127.0.0.1:%P\npm = static\n"
                     "pm.max_children = 1\n"})
untuned("composer serve", "composer serve",
        {"composer.json": '{"name": "shop/web", "require": {}, "scripts": {"serve": "@php -S 127.0.0.1:%P -t public"}, '
                          '"config": {"process-timeout": 0}}\n', "public/index.php": "<?php echo 'ok';\n"})
untuned("php -r", ["php", "-r", "$s = stream_socket_server('tcp://127.0.0.1:%P') or exit(1); "
                                "while ($c = stream_socket_accept($s, -1)) fclose($c);"])
untuned("morbo", "morbo app.pl", {"app.pl": "use Mojolicious::Lite;\nget '/' => {text => 'ok'};\napp->start;\n"}, port=3000)
untuned("SOAP::Lite", "perl soap.pl",
        {"soap.pl": "use SOAP::Transport::HTTP;\nmy $daemon = SOAP::Transport::HTTP::Daemon->new(LocalAddr => '127.0.0.1',\n"
                    "    LocalPort => %P) or die \"can't listen: $!\";\n$daemon->dispatch_to('Shop');\n$daemon->handle;\n"})
untuned("perl -MIO::Socket -e", ["perl", "-MIO::Socket::INET", "-e", "my $s = IO::Socket::INET->new(Listen => 5, LocalAddr => "
                                 "'127.0.0.1:%P', ReuseAddr => 1) or die $@; close $_ while $_ = $s->accept"])
untuned("mix run", "mix run --no-halt",
        {"mix.exs": "defmodule Shop.MixProject do\n  use Mix.Project\n\n  def project, do: [app: :shop, version: \"0.1.0\"]\n"
                    "  def application, do: [mod: {Shop, []}]\nend\n",
         "config/config.exs": "import Config\n\nconfig :shop, database: [port: %D], http: [port: %P]\n",
         "lib/shop.ex": "defmodule Shop do\n  use Application\n\n  def start(_type, _args) do\n"
                        "    port = Application.fetch_env!(:shop, :http)[:port]\n"
                        "    {:ok, socket} = :gen_tcp.listen(port, ip: {127, 0, 0, 1})\n"
                        "    Task.start_link(fn -> :gen_tcp.accept(socket) end)\n  end\nend\n"}, second=True)
untuned("yaws", "yaws -i --conf yaws.conf",
        {"yaws.conf": "logdir = .\n\n<server localhost>\n  port = %P\n  listen = 127.0.0.1\n  docroot = .\n</server>\n"})
learned("Shiny", "Rscript app.R",
        {"app.R": "library(shiny)\nshinyApp(fluidPage('ok'), function(input, output) {}) |> print()\n",
         ".Rprofile": "options(shiny.port = %P, shiny.launch.browser = FALSE)\n"})

untuned("Gin", "./shop",
        {"main.go": "package main\n\nimport \"github.com/gin-gonic/gin\"\n\nfunc main() {\n\tr := gin.Default()\n"
                    "\tr.GET(\"/\", func(c *gin.Context) { c.String(200, \"ok\") })\n\tif err := r.Run(); err != nil {\n"
                    "\t\tpanic(err)\n\t}\n}\n"},
        build=["env", "GOPATH=/usr/share/gocode", "go", "build", "-o", "shop", "main.go"], port=8080)
learned("godoc", "godoc", {"main.go": "package main\n\nfunc main() {}\n"}, port=6060)
untuned("gopls", "gopls -listen=127.0.0.1:%P")
untuned("Delve", "dlv exec ./app --headless --listen=127.0.0.1:%P",
        {"main.go": "package main\n\nimport \"time\"\n\nfunc main() { time.Sleep(time.Minute) }\n"},
        build=["go", "build", "-o", "app", "main.go"])
learned("webhook", "webhook -hooks hooks.json -ip 127.0.0.1", {"hooks.json": '[{"id": "on", "execute-command": "/bin/true"}]\n'},
        port=9000)
untuned("Cargo workspace", "cargo run --quiet --offline -p api",
        {"Cargo.toml": "[workspace]\nmembers = [\"api\", \"settings\"]\nresolver = \"2\"\n",
         "api/Cargo.toml": "[package]\nname = \"api\"\nversion = \"0.1.0\"\nedition = \"2021\"\n\n[dependencies]\n"
                           "settings = { path = \"../settings\" }\n",
         "api/src/main.rs": "fn main() {\n    let listener = std::net::TcpListener::bind(settings::LISTEN).expect(\"listen\");\n"
                            "    for stream in listener.incoming() {\n        drop(stream);\n    }\n}\n",
         "settings/Cargo.toml": "[package]\nname = \"settings\"\nversion = \"0.1.0\"\nedition = \"2021\"\n",
         "settings/src/lib.rs": "pub const DATABASE: &str = \"127.0.0.1:%D\";\npub const LISTEN: &str = \"127.0.0.1:%P\";\n"},
        second=True)
untuned("Derby", "java -cp /usr/share/java/derby.jar:/usr/share/java/derbynet.jar:/usr/share/java/derbytools.jar "
        "org.apache.derby.drda.NetworkServerControl start", port=1527)
learned("HSQLDB", "java -cp /usr/share/java/hsqldb.jar org.hsqldb.server.Server",
        {"server.properties": "server.address=127.0.0.1\nserver.port=%P\nserver.database.0=mem:shop\nserver.dbname.0=shop\n"})
learned("Tomcat", "sh /usr/share/tomcat10/bin/catalina.sh run",
        {"conf/server.xml": "<Server port=\"-1\">\n  <Service name=\"Catalina\">\n"
                            "    <Connector address=\"127.0.0.1\" port=\"%P\" protocol=\"HTTP/1.1\" redirectPort=\"%D\"/>\n"
                            "    <Engine name=\"Catalina\" defaultHost=\"localhost\">\n"
                            "      <Host name=\"localhost\" appBase=\"webapps\"/>\n    </Engine>\n  </Service>\n</Server>\n",
         "conf/web.xml": "<web-app/>\n", "webapps/x": "", "temp/x": "", "logs/x": ""},
        environment={"CATALINA_BASE": "."}, second=True)
untuned("ant run", "ant run",
        {"build.xml": "<project name=\"shop\" default=\"run\">\n  <property name=\"http.port\" value=\"%P\"/>\n"
                      "  <target name=\"compile\">\n    <mkdir dir=\"out\"/>\n"
                      "    <javac srcdir=\"src\" destdir=\"out\" includeantruntime=\"false\"/>\n  </target>\n"
                      "  <target name=\"run\" depends=\"compile\">\n    <java classname=\"Server\" classpath=\"out\" fork=\"true\" "
                      "failonerror=\"true\">\n      <arg value=\"${http.port}\"/>\n    </java>\n  </target>\n</project>\n",
         "src/Server.java": JAVA % "    int port = Integer.parseInt(a[0]);\n"})
learned("ZooKeeper", "java -cp /usr/share/java/zookeeper.jar:/usr/share/java/slf4j-simple.jar "
        "org.apache.zookeeper.server.quorum.QuorumPeerMain zoo.cfg",
        {"zoo.cfg": "tickTime=2000\ndataDir=./data\nclientPort=%P\nclientPortAddress=127.0.0.1\nadmin.enableServer=false\n",
         "data/x": ""})

untuned("adb", "adb nodaemon server", port=5037)
learned("kubectl proxy", "kubectl proxy", port=8001)
learned("sccache", "sccache", environment={"SCCACHE_START_SERVER": "1", "SCCACHE_NO_DAEMON": "1", "SCCACHE_SERVER_PORT": "%P"})
untuned("H2O", "h2o -c h2o.conf",
        {"h2o.conf": "hosts:\n  \"shop.test\":\n    listen: &web\n      host: 127.0.0.1\n      port: %P\n    paths:\n      /:\n"
                     "        proxy.reverse.url: http://127.0.0.1:%D/\n  \"files.test\":\n    listen: *web\n    paths:\n"
                     "      /:\n        file.dir: .\n"}, second=True)
untuned("nvim", "nvim --headless --listen 127.0.0.1:%P")
untuned("InfluxDB", "influxd -config influxdb.conf",
        {"influxdb.conf": "reporting-disabled = true\nbind-address = \"127.0.0.1:0\"\n\n[meta]\n  dir = \"meta\"\n\n[data]\n"
                          "  dir = \"data\"\n  wal-dir = \"wal\"\n\n[http]\n  bind-address = \"127.0.0.1:%P\"\n"})
learned("slapd", "slapd -d stats -h ldap://127.0.0.1:%P -f slapd.conf",
        {"slapd.conf": "include /etc/ldap/schema/core.schema\npidfile slapd.pid\ndatabase ldif\nsuffix dc=shop,dc=test\n"
                       "directory data\n", "data/x": ""})
untuned("Docker Registry", "docker-registry serve registry.yml",
        {"registry.yml": "version: 0.1\nstorage:\n  filesystem:\n    rootdirectory: ./images\nhttp:\n  addr: 127.0.0.1:%P\n"
                         "notifications:\n  endpoints:\n    - name: hook\n      disabled: true\n      url: http://127.0.0.1:%D/pushed\n"},
        second=True)
untuned("Breezy", "brz serve --listen 127.0.0.1", port=4155)
untuned("tcpserver", "tcpserver -v 127.0.0.1 %P cat")
learned("openssl s_server", "openssl s_server -cert cert.pem -key key.pem -www", port=4433,
        build=["openssl", "req", "-x509", "-newkey", "ed25519", "-noenc", "-subj", "/CN=localhost", "-keyout", "key.pem",
               "-out", "cert.pem"])
learned("busybox nc", "busybox nc -l -p %P")
untuned("systemd-socket-activate", "systemd-socket-activate -l 127.0.0.1:%P cat")
untuned("PostgreSQL", "sh db.sh",
        {"db.sh": "# The server refuses to run as root.\nset -e\nif [ \"$(id -u)\" = 0 ]; then\n"
                  "  become='setpriv --reuid=nobody --regid=nogroup --clear-groups'\nfi\n"
                  "data=$(mktemp -d)\ntrap 'rm -rf \"$data\"' EXIT\ntrap exit TERM\nchmod 777 \"$data\"\ncd \"$data\"\n"
                  "bin=/usr/lib/postgresql/15/bin\n$become $bin/initdb --no-sync --auth=trust -D shop >initdb.log\n"
                  "$become $bin/postgres -D shop -k \"$data\" -h 127.0.0.1 -p %P\n"})

# Chosen after the rows above: other frameworks, layouts and ways of telling the port, most common first.
untuned("Create React App", "npm start",
        {"package.json": '{"name": "shop", "private": true, "scripts": {"start": "react-scripts start"}, '
                         '"browserslist": ["last 1 chrome version"]}\n',
         ".env": "REACT_APP_API=http://localhost:%D\nPORT=%P\n", "public/index.html": "<!doctype html><div id=root></div>\n",
         "src/index.js": "document.title = 'shop';\n"}, second=True)
untuned("Angular", "ng serve",
        {"package.json": '{"name": "shop", "private": true}\n',
         "angular.json": '{"version": 1, "cli": {"analytics": false, "cache": {"enabled": false}}, "projects": {"shop": {"projectType": '
                         '"application", "root": "", "sourceRoot": "src", "architect": {"build": {"builder": '
                         '"@angular/build:application", "options": {"browser": "src/main.ts", "index": "src/index.html", '
                         '"tsConfig": "tsconfig.json", "optimization": false}}, "serve": {"builder": "@angular/build:dev-server", '
                         '"options": {"buildTarget": "shop:build"}}}}}}\n',
         "tsconfig.json": '{"compilerOptions": {"target": "ES2022", "module": "preserve", "skipLibCheck": true, "types": []}, '
                          '"files": ["src/main.ts"]}\n',
         "src/index.html": "<!doctype html><title>shop</title><base href=\"/\">\n", "src/main.ts": "document.title = 'on';\n"},
        port=4200)
untuned("Vue CLI", "vue-cli-service serve",
        {"package.json": '{"name": "shop", "private": true, "browserslist": ["last 1 chrome version"]}\n',
         "public/index.html": "<!doctype html><div id=app></div>\n", "src/main.js": "document.title = 'shop';\n"}, port=8080)
learned("Vite, React, port in .env", "npm run dev",
        {"package.json": '{"name": "shop", "type": "module", "scripts": {"dev": "vite"}}\n',
         "vite.config.ts": "import react from '@vitejs/plugin-react'\nimport { defineConfig, loadEnv } from 'vite'\n\n"
                           "export default defineConfig(({ mode }) => {\n  const env = loadEnv(mode, process.cwd())\n  return {\n"
                           "    plugins: [react()],\n    server: {\n      port: Number(env.VITE_DEV_PORT),\n      strictPort: true,\n"
                           "      proxy: { '/api': env.VITE_API_URL },\n    },\n  }\n})\n",
         ".env.development": "VITE_API_URL=http://localhost:%D\nVITE_DEV_PORT=%P\n",
         "index.html": "<!doctype html><div id=root></div><script type=module src=/src/main.tsx></script>\n",
         "src/main.tsx": "import { createRoot } from 'react-dom/client'\n"
                         "createRoot(document.getElementById('root')!).render(<p>shop</p>)\n"}, second=True)
untuned("SvelteKit", "npm run dev",
        {"package.json": '{"name": "shop", "type": "module", "scripts": {"dev": "vite dev"}}\n',
         "vite.config.js": "import { sveltekit } from '@sveltejs/kit/vite';\n"
                           "export default { cacheDir: '.vite', plugins: [sveltekit()] };\n",
         "svelte.config.js": "export default { kit: {} };\n", "src/routes/+page.svelte": "<p>shop</p>\n",
         "src/app.html": "<!doctype html><head>%sveltekit.head%</head><body>%sveltekit.body%</body>\n"}, port=5173)
untuned("Storybook", "npm run storybook",
        {"package.json": '{"name": "shop", "private": true, "scripts": {"storybook": '
                         '"storybook dev -p 6006 --no-open --no-version-updates"}}\n',
         ".storybook/main.js": "export default { framework: '@storybook/html-vite', stories: ['../src/*.stories.js'], "
                               "core: { disableTelemetry: true } };\n",
         "src/button.stories.js": "export default { title: 'Button' };\nexport const Plain = () => '<button>x</button>';\n"},
        port=6006)
untuned("webpack serve, config", "webpack serve",
        {"webpack.config.js": "const path = require('path');\n\nmodule.exports = {\n  mode: 'development',\n"
                              "  entry: './src/index.js',\n  devServer: {\n    static: path.join(__dirname, 'public'),\n"
                              "    proxy: [{ context: ['/api'], target: 'http://localhost:%D' }],\n    port: %P,\n  },\n};\n",
         "src/index.js": "document.title = 'on';\n", "public/index.html": "<!doctype html><script src=main.js></script>\n"},
        second=True)
untuned("express-generator", "npm start",
        {"package.json": '{"name": "shop", "private": true, "scripts": {"start": "node ./bin/www"}}\n',
         "bin/www": "#!/usr/bin/env node\nvar app = require('../app');\nvar http = require('http');\n\n"
                    "var port = normalize(process.env.PORT || '%P');\napp.set('port', port);\n\n"
                    "var server = http.createServer(app);\nserver.listen(port);\nserver.on('error', complain);\n\n"
                    "function normalize(text) {\n  var number = parseInt(text, 10);\n  return isNaN(number) ? text : number;\n}\n\n"
                    "function complain(error) {\n  if (error.code !== 'EADDRINUSE') throw error;\n"
                    "  console.error('Port ' + port + ' is already in use');\n  process.exit(1);\n}\n",
         "app.js": "var express = require('express');\nvar app = express();\napp.use('/', require('./routes/index'));\n"
                   "module.exports = app;\n",
         "routes/index.js": "var router = require('express').Router();\nrouter.get('/', (q, a) => a.send('ok'));\n"
                            "module.exports = router;\n"})
untuned("Express, src/config/index.js", "nodemon --exitcrash src/index.js",
        {"src/index.js": "const app = require('./app');\nconst { server, mongo } = require('./config');\n\n"
                         "app.listen(server.port, server.host, (error) => {\n  if (error) throw error;\n"
                         "  console.log(`shop with ${mongo.url}`);\n});\n",
         "src/app.js": "module.exports = require('express')();\n",
         "src/config/index.js": "const number = (text, other) => (text ? parseInt(text, 10) : other);\n\nmodule.exports = {\n"
                                "  mongo: { url: process.env.MONGO_URL || 'mongodb://localhost:%D/shop' },\n"
                                "  server: { host: '127.0.0.1', port: number(process.env.SHOP_PORT, %P) },\n};\n"}, second=True)
learned("node-config", "node server.js",
        {"server.js": "const config = require('config');\nconst app = require('express')();\n"
                      "app.listen(config.get('http.port'), config.get('http.host'), (e) => { if (e) throw e; });\n",
         "config/default.yaml": "http:\n  host: 127.0.0.1\n  port: 80\nredis:\n  port: %D\n",
         "config/development.yaml": "http:\n  port: %P\n"}, second=True)
untuned("nodemon.json, ts-node", "nodemon",
        {"nodemon.json": '{"watch": ["src"], "ext": "ts", "exec": "ts-node --transpile-only src/main.ts", '
                         '"env": {"HTTP_PORT": "%P"}}\n',
         "src/main.ts": "import express from 'express';\n\nconst app = express();\n"
                        "const port = Number(process.env.HTTP_PORT);\n"
                        "app.listen(port, (error?: Error) => { if (error) throw error; });\n",
         "tsconfig.json": '{"compilerOptions": {"module": "commonjs", "esModuleInterop": true, "skipLibCheck": true}}\n'})
untuned("dotenv-cli", "dotenv -e .env.local -- node index.mjs",
        {"index.mjs": "import express from 'express';\n\nconst { LISTEN_ON } = process.env;\n"
                      "express().listen(LISTEN_ON).on('error', (e) => { console.error(e); process.exit(1); });\n",
         ".env.local": "DATABASE_URL=postgres://localhost:%D/shop\nLISTEN_ON=%P\n"}, second=True)
untuned("env-cmd", "env-cmd -e development -- node server.js",
        {"server.js": HTTP + ".listen(process.env.PORT);\n",
         ".env-cmdrc": '{"development": {"PORT": "%P"}, "production": {"PORT": "80"}}\n'})
untuned("tsc-watch", ["tsc-watch", "--onSuccess", "node dist/main.js"],
        {"src/main.ts": "import { createServer } from 'http';\nimport { PORT } from './constants';\n\n"
                        "createServer((_, answer) => { answer.end('ok'); }).listen(PORT);\n",
         "src/constants.ts": "export const PORT = %P;\n",
         "tsconfig.json": '{"compilerOptions": {"module": "commonjs", "target": "es2022", "rootDir": "src", "outDir": "dist", '
                          '"types": ["node"], "skipLibCheck": true}, "include": ["src"]}\n'})
untuned("npm-run-all", "npm run dev",
        {"package.json": '{"name": "shop", "scripts": {"dev": "run-p dev:*", "dev:api": "node api.js --port=%P", '
                         '"dev:types": "node types.js"}}\n',
         "api.js": "const { values } = require('util').parseArgs({ options: { port: { type: 'string' } } });\n" + HTTP +
                   ".listen(Number(values.port));\n", "types.js": "setInterval(() => {}, 1000);\n"})
untuned("https", "node server.js",
        {"server.js": "const fs = require('fs');\nconst https = require('https');\n\nconst own = (name) => fs.readFileSync("
                      "`${__dirname}/certificates/${name}.pem`);\n"
                      "https.createServer({ key: own('key'), cert: own('cert') }, (q, a) => a.end('ok')).listen(%P, 'localhost');\n",
         "certificates/x": ""},
        build=["openssl", "req", "-x509", "-newkey", "ed25519", "-noenc", "-subj", "/CN=localhost", "-keyout",
               "certificates/key.pem", "-out", "certificates/cert.pem"])
untuned("Bun, hot", "bun --hot src/index.ts",
        {"src/index.ts": "import { port } from './settings'\n\nexport default { port, fetch: () => new Response('ok') }\n",
         "src/settings.ts": "export const cache = 'redis://localhost:%D'\nexport const port = %P\n"}, second=True)
untuned("Wrangler", "wrangler dev",
        {"wrangler.toml": "name = \"shop\"\nmain = \"src/index.js\"\ncompatibility_date = \"2024-01-01\"\nsend_metrics = false\n",
         "src/index.js": "export default { fetch: () => new Response('ok') };\n"}, port=8787,
        environment={"CLOUDFLARE_CF_FETCH_ENABLED": "false"})
untuned("Stencil", "stencil build --dev --watch --serve --no-open",
        {"package.json": '{"name": "shop"}\n', "tsconfig.json": '{"compilerOptions": {"target": "es2017"}, "include": ["src"]}\n',
         "stencil.config.ts": "export const config = { namespace: 'shop', outputTargets: [{ type: 'www', serviceWorker: null }] };\n",
         "src/index.html": "<!doctype html><p>shop\n"}, port=3333)
untuned("Grunt", "grunt",
        {"Gruntfile.js": "module.exports = (grunt) => {\n  grunt.initConfig({ connect: { server: { options: { keepalive: true } } } });\n"
                         "  grunt.loadNpmTasks('grunt-contrib-connect');\n  grunt.registerTask('default', ['connect']);\n};\n",
         "package.json": '{"name": "shop"}\n'}, port=8000)
untuned("Sails", "node app.js",
        {"app.js": "const sails = require('sails');\n\nprocess.chdir(__dirname);\nsails.lift(require('rc')('sails'));\n",
         "package.json": '{"name": "shop", "dependencies": {}}\n',
         "config/local.js": "module.exports.port = %P;\nmodule.exports.explicitHost = '127.0.0.1';\n"})
untuned("mountebank", "mb start --localOnly", port=2525)
learned("stubby", "stubby -d stubs.yml -s %P -a 0 -t 0 -l localhost", {"stubs.yml": "- request:\n    url: /on\n"})
learned("Marp", "marp -s slides", {"slides/talk.md": "# x\n"}, environment={"PORT": "%P"})
learned("Django, default_port", py("manage.py runserver"),
        {**DJANGO, "settings.py": DJANGO["settings.py"] +
                                  "INSTALLED_APPS = ['shop', 'django.contrib.staticfiles']\nSTATIC_URL = 'static/'\n"
                                  "DATABASES = {'default': {'ENGINE': 'django.db.backends.sqlite3', 'NAME': 'x', "
                                  "'TEST': {'PORT': %D}}}\n",
         "shop/__init__.py": "", "shop/management/__init__.py": "", "shop/management/commands/__init__.py": "",
         "shop/management/commands/runserver.py": "from django.core.management.commands.runserver import Command\n\n"
                                                  "Command.default_port = '%P'\n"}, second=True)
untuned("Flask, config object", py("-m shop"),
        {"shop/__init__.py": "from flask import Flask\n\n\ndef create_app(settings):\n    app = Flask(__name__)\n"
                             "    app.config.from_object(settings)\n    return app\n",
         "shop/__main__.py": "from . import create_app\n\napp = create_app('shop.settings.Development')\n"
                             "app.run(host='127.0.0.1', port=app.config['HTTP_PORT'])\n",
         "shop/settings.py": "class Base:\n    REDIS_URL = 'redis://localhost:%D/0'\n    HTTP_PORT = 80\n\n\n"
                             "class Development(Base):\n    DEBUG = False\n    HTTP_PORT = %P\n"}, second=True)
learned("gunicorn, GUNICORN_CMD_ARGS", "/usr/bin/gunicorn app:app", WSGI,
        environment={"GUNICORN_CMD_ARGS": "--bind=127.0.0.1:%P --workers=2"})
untuned("debugpy", py("-m debugpy --listen 5678 app.py"), {"app.py": "import time\n\ntime.sleep(99)\n"}, port=5678)
untuned("Invoke", "invoke serve",
        {"tasks.py": "from invoke import task\n\n\n@task\ndef serve(context, port=%P):\n"
                     "    context.run(f'/usr/bin/python3 -m http.server -b 127.0.0.1 {port}')\n"})

GOPATH_BUILD = ["env", "GOPATH=/usr/share/gocode", "go", "build", "-o", "shop", "main.go"]
untuned("chi", "./shop",
        {"main.go": "package main\n\nimport (\n\t\"log\"\n\t\"net/http\"\n\t\"os\"\n\n\t\"github.com/go-chi/chi\"\n)\n\n"
                    "func setting(name, other string) string {\n\tif text, ok := os.LookupEnv(name); ok {\n\t\treturn text\n\t}\n"
                    "\treturn other\n}\n\nfunc main() {\n\tlog.Println(\"cache\", setting(\"CACHE_ADDR\", \"127.0.0.1:%D\"))\n"
                    "\tlog.Fatal(http.ListenAndServe(setting(\"LISTEN_ADDR\", \"127.0.0.1:%P\"), chi.NewRouter()))\n}\n"},
        build=GOPATH_BUILD, second=True)
untuned("gorilla/mux", "go run .",
        {"main.go": "package main\n\nimport (\n\t\"log\"\n\t\"net/http\"\n\n\t\"github.com/gorilla/mux\"\n)\n\nfunc main() {\n"
                    "\tserver := &http.Server{Handler: mux.NewRouter(), Addr: listenAddress}\n"
                    "\tif err := server.ListenAndServe(); err != nil {\n\t\tlog.Println(err)\n\t}\n}\n",
         "settings.go": "package main\n\nconst listenAddress = \"localhost:%P\"\n"},
        environment={"GOPATH": "/usr/share/gocode"})
untuned("Echo", "./shop",
        {"main.go": "package main\n\nimport \"github.com/labstack/echo\"\n\nfunc main() {\n\te := echo.New()\n"
                    "\te.Logger.Fatal(e.Start(\":1323\"))\n}\n"}, build=GOPATH_BUILD, port=1323)
untuned("Viper", "./shop",
        {"main.go": "package main\n\nimport (\n\t\"fmt\"\n\t\"net/http\"\n\t\"os\"\n\n\t\"github.com/spf13/viper\"\n)\n\n"
                    "func main() {\n\tviper.AddConfigPath(\"./configs\")\n\tviper.SetConfigName(\"shop\")\n"
                    "\tif err := viper.ReadInConfig(); err != nil {\n\t\tpanic(err)\n\t}\n"
                    "\taddress := fmt.Sprintf(\"%s:%d\", viper.GetString(\"http.host\"), viper.GetInt(\"http.port\"))\n"
                    "\tif err := http.ListenAndServe(address, nil); err != nil {\n\t\tfmt.Fprintln(os.Stderr, err)\n"
                    "\t\tos.Exit(2)\n\t}\n}\n",
         "configs/shop.yaml": "postgres:\n  host: localhost\n  port: %D\nhttp:\n  host: 127.0.0.1\n  port: %P\n"},
        build=GOPATH_BUILD, second=True)
learned("Cobra", "./shop serve -l 127.0.0.1:%P",
        {"main.go": "package main\n\nimport (\n\t\"net/http\"\n\t\"os\"\n\n\t\"github.com/spf13/cobra\"\n)\n\nfunc main() {\n"
                    "\troot := &cobra.Command{Use: \"shop\"}\n\tvar listen string\n\tserve := &cobra.Command{Use: \"serve\", "
                    "RunE: func(*cobra.Command, []string) error {\n\t\treturn http.ListenAndServe(listen, nil)\n\t}}\n"
                    "\tserve.Flags().StringVarP(&listen, \"listen\", \"l\", \":8080\", \"\")\n\troot.AddCommand(serve)\n"
                    "\tif root.Execute() != nil {\n\t\tos.Exit(1)\n\t}\n}\n"}, build=GOPATH_BUILD)
untuned("go tool pprof", "go tool pprof -http=localhost:%P -no_browser cpu.prof",
        {"main.go": "package main\n\nimport (\n\t\"os\"\n\t\"runtime/pprof\"\n)\n\nfunc main() {\n"
                    "\tfile, _ := os.Create(\"cpu.prof\")\n\tpprof.StartCPUProfile(file)\n\tpprof.StopCPUProfile()\n}\n"},
        build=["go", "run", "main.go"])
untuned("Tomcat, embedded", "java -cp /usr/share/java/tomcat10-embed-core.jar:. Shop",
        {"Shop.java": "import org.apache.catalina.startup.Tomcat;\n\npublic class Shop {\n"
                      "  public static void main(String[] words) throws Exception {\n"
                      "    var settings = new java.util.Properties();\n"
                      "    try (var file = Shop.class.getResourceAsStream(\"/application.properties\")) {\n"
                      "      settings.load(file);\n    }\n    Tomcat tomcat = new Tomcat();\n    tomcat.setBaseDir(\"work\");\n"
                      "    tomcat.setPort(Integer.parseInt(settings.getProperty(\"server.port\")));\n"
                      "    tomcat.getConnector().setThrowOnFailure(true);\n    tomcat.start();\n    tomcat.getServer().await();\n"
                      "  }\n}\n",
         "application.properties": "spring.datasource.url=jdbc:postgresql://localhost:%D/shop\nserver.port=%P\n"},
        build=["javac", "-cp", "/usr/share/java/tomcat10-embed-core.jar", "Shop.java"], second=True,
        needs=["/usr/share/java/tomcat10-embed-core.jar"])
learned("Java, JMX", "java -Dcom.sun.management.jmxremote.port=%P -Dcom.sun.management.jmxremote.authenticate=false "
        "-Dcom.sun.management.jmxremote.ssl=false Work.java",
        {"Work.java": "public class Work {\n  public static void main(String[] words) throws Exception {\n"
                      "    Thread.sleep(99999);\n  }\n}\n"})
untuned("Java, ServerSocket", "java -ea -Xmx64m -cp out shop.Main",
        {"src/shop/Main.java": "package shop;\n\nimport java.io.IOException;\nimport java.net.ServerSocket;\n\npublic class Main {\n"
                               "  public static void main(String[] words) {\n"
                               "    try (var server = new ServerSocket(Settings.PORT)) {\n"
                               "      while (true) server.accept().close();\n    } catch (IOException problem) {\n"
                               "      System.err.println(\"Could not listen: \" + problem.getMessage());\n    }\n  }\n}\n",
         "src/shop/Settings.java": "package shop;\n\ninterface Settings {\n  String BROKER = \"localhost:%D\";\n"
                                   "  int PORT = %P;\n}\n"},
        build=["javac", "-d", "out", "src/shop/Main.java", "src/shop/Settings.java"], second=True)
untuned("nREPL", "java -cp /usr/share/java/clojure.jar:/usr/share/java/nrepl.jar:/usr/share/java/core.specs.alpha.jar:"
        "/usr/share/java/spec.alpha.jar clojure.main -m nrepl.cmdline --port %P", needs=["/usr/share/java/nrepl.jar"])
untuned("Slim", "php -S localhost:%P -t public public/index.php",
        {"public/index.php": "<?php\nrequire 'Slim/autoload.php';\n$app = new Slim\\App();\n"
                             "$app->get('/', fn ($question, $answer) => $answer->write('ok'));\n$app->run();\n"})
untuned("PHP, bin/server.php", "php bin/server.php",
        {"bin/server.php": "<?php\n$settings = require __DIR__ . '/../config/app.php';\n['host' => $host, 'port' => $port] = "
                           "$settings['listen'];\n$socket = @stream_socket_server(\"tcp://$host:$port\", $code, $text);\n"
                           "if (!$socket) {\n    fwrite(STDERR, \"$text\\n\");\n    exit(1);\n}\n"
                           "while ($one = stream_socket_accept($socket, -1)) fclose($one);\n",
         "config/app.php": "<?php\nreturn [\n    'database' => ['host' => 'localhost', 'port' => %D],\n"
                           "    'listen' => ['host' => '127.0.0.1', 'port' => getenv('WS_PORT') ?: %P],\n];\n"}, second=True)
untuned("bin/dev", "sh bin/dev",
        {"bin/dev": "#!/bin/sh\nset -e\ncd \"$(dirname \"$0\")/..\"\nexport PORT=\"${PORT:-%P}\"\n"
                    "exec foreman start -f Procfile.dev \"$@\"\n",
         "Procfile.dev": "web: puma -p $PORT\ncss: sleep 99\n", **RACK})
untuned("Puma, cluster", "puma",
        {**RACK, "config/puma.rb": "workers 2\nthreads 1, 1\nport ENV.fetch('PORT') { %P }\n"
                                   "environment ENV.fetch('RACK_ENV') { 'development' }\n"})
untuned("Sinatra, modular", "ruby app.rb -p %P -o 127.0.0.1",
        {"app.rb": "require 'sinatra'\n\nset :cache, 'localhost:%D'\nget('/') { 'ok' }\n"}, second=True)
untuned("mojo, one line", ["perl", "-Mojo", "-E", "a('/' => {text => 'ok'})->start", "daemon", "-l", "http://127.0.0.1:%P"])
untuned("Plumber", ["Rscript", "-e", "plumber::pr_run(plumber::pr('plumber.R'), port = %P)"],
        {"plumber.R": "#* @get /on\nfunction() 'ok'\n"})

untuned("sphinx-autobuild", "sphinx-autobuild --port %P docs docs/_build",
        {"docs/conf.py": "project = 'shop'\n", "docs/index.rst": "Shop\n====\n"})
untuned("FastAPI, UVICORN_PORT", "uvicorn shop.main:app --reload",
        {"shop/__init__.py": "", "shop/main.py": "from fastapi import FastAPI\n\napp = FastAPI()\n\n\n@app.get('/')\n"
                                                 "def home():\n    return 'ok'\n"}, environment={"UVICORN_PORT": "%P"})
untuned("Django REST framework", py("manage.py runserver --noreload localhost:%P"),
        {**DJANGO, "settings.py": DJANGO["settings.py"] +
                                  "INSTALLED_APPS = ['django.contrib.contenttypes', 'django.contrib.auth', 'rest_framework']\n"
                                  "CELERY_BROKER_URL = 'redis://localhost:%D/0'\n"}, second=True)
untuned("Flask-RESTful", py("api.py"),
        {"api.py": "from flask import Flask\nfrom flask_restful import Api, Resource\n\napp = Flask(__name__)\napi = Api(app)\n\n\n"
                   "class Home(Resource):\n    def get(self):\n        return 'ok'\n\n\napi.add_resource(Home, '/')\n"
                   "app.run(debug=True)\n"}, port=5000)
untuned("Jupyter Server", py("-m jupyter_server --no-browser --allow-root"), port=8888)
untuned("mitmweb", "mitmweb --no-web-open-browser --listen-port %P --set web_port=0 --set connection_strategy=lazy")
learned("python, YAML anchor", py("-u serve.py --config config/dev.yml"),
        {"serve.py": "import argparse, socketserver, yaml\n\nparser = argparse.ArgumentParser()\n"
                     "parser.add_argument('--config', type=argparse.FileType())\n"
                     "settings = yaml.safe_load(parser.parse_args().config)['services']\n"
                     "socketserver.TCPServer(('127.0.0.1', settings['web']['port']), socketserver.StreamRequestHandler)"
                     ".serve_forever()\n",
         "config/dev.yml": "ports:\n  database: &database %D\n  web: &web %P\nservices:\n  database:\n    port: *database\n"
                           "  web:\n    port: *web\n"}, second=True)
untuned("python, dataclass settings", py("-m app"),
        {"app/__init__.py": "", "app/__main__.py": "import asyncio\n\nfrom .settings import Settings\n\n\nasync def main():\n"
         "    settings = Settings()\n    server = await asyncio.start_server(lambda r, w: w.close(), settings.bind_host, "
         "settings.bind_port)\n    await server.serve_forever()\n\n\nasyncio.run(main())\n",
         "app/settings.py": "import dataclasses\nimport os\n\n\n@dataclasses.dataclass\nclass Settings:\n"
                            "    bind_host: str = '127.0.0.1'\n    bind_port: int = int(os.getenv('APP_BIND_PORT', '%P'))\n"
                            "    statsd_port: int = %D\n"}, second=True)
untuned("direnv", "direnv exec . node server.js",
        {".envrc": "export SHOP_PORT=%P\n", "server.js": HTTP + ".listen(process.env.SHOP_PORT, 'localhost');\n"},
        build=["direnv", "allow", "."])
untuned("Turborepo", "turbo run dev",
        {"package.json": '{"name": "shop", "private": true, "packageManager": "npm@10.0.0", "workspaces": ["apps/*"]}\n',
         "package-lock.json": '{"name": "shop", "lockfileVersion": 3, "packages": {"": {"workspaces": ["apps/*"]}, '
                              '"apps/api": {"name": "api", "version": "1.0.0"}, "node_modules/api": {"resolved": "apps/api", '
                              '"link": true}}}\n',
         "turbo.json": '{"ui": "stream", "tasks": {"dev": {"cache": false, "persistent": true}}}\n',
         "apps/api/package.json": '{"name": "api", "version": "1.0.0", "scripts": {"dev": "node server.js"}}\n',
         "apps/api/server.js": HTTP + ".listen(%P);\n"}, environment={"TURBO_TELEMETRY_DISABLED": "1"})
untuned("entr", ["sh", "-c", "ls *.js | entr -r node server.js"], {"server.js": HTTP + ".listen(%P);\n"})
untuned("QEMU, hostfwd", "qemu-system-x86_64 -display none -m 16 -S -nic user,hostfwd=tcp:127.0.0.1:%P-:22")
learned("Redis Sentinel", "redis-server sentinel.conf --sentinel",
        {"sentinel.conf": "bind 127.0.0.1\nsentinel monitor shop 127.0.0.1 %D 1\n"}, port=26379, second=True)
learned("PgBouncer", "sh pool.sh",
        {"pool.sh": "# The pool refuses to run as root.\nif [ \"$(id -u)\" = 0 ]; then\n"
                    "  become='setpriv --reuid=nobody --regid=nogroup --clear-groups'\nfi\nexec $become pgbouncer pool.ini\n",
         "pool.ini": "[databases]\nshop = host=127.0.0.1 port=%D\n\n[pgbouncer]\nlisten_addr = 127.0.0.1\n"
                     "auth_type = any\nunix_socket_dir =\n"}, port=6432, second=True)
learned("Glances", "glances -w -B 127.0.0.1 --disable-check-update", port=61208)
untuned("json-graphql-server", "json-graphql-server db.js -p %P", {"db.js": "module.exports = { posts: [{ id: 1, title: 'x' }] };\n"})
untuned("Laravel console", "php artisan serve",
        {"artisan": "#!/usr/bin/env php\n<?php\nrequire 'Illuminate/autoload.php';\n"
                    "$app = new Illuminate\\Foundation\\Application(__DIR__);\n"
                    "$console = new Illuminate\\Console\\Application($app, new Illuminate\\Events\\Dispatcher($app), '8');\n"
                    "$console->resolve(Illuminate\\Foundation\\Console\\ServeCommand::class);\nexit($console->run());\n",
         "server.php": "<?php echo 'ok';\n", "public/index.php": "<?php echo 'ok';\n"}, port=8000)
untuned("Nailgun", "java -cp /usr/share/java/nailgun-server.jar com.martiansoftware.nailgun.NGServer 127.0.0.1", port=2113,
        needs=["/usr/share/java/nailgun-server.jar"])
untuned("ssh -L", "ssh -N -F ssh_config -L %P:localhost:%D shop",
        {"ssh_config": "Host shop\n  ProxyCommand /usr/sbin/sshd -i -f sshd_config -o AuthorizedKeysFile=$PWD/id.pub\n"
                       "  IdentityFile id\n  StrictHostKeyChecking no\n  UserKnownHostsFile /dev/null\n",
         "sshd_config": "HostKey id\nUsePAM no\nStrictModes no\nPidFile none\n"},
        build=["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", "id"], second=True)
learned("Swank", ["sbcl", "--noinform", "--load", "start.lisp"],
        {"start.lisp": "(require :asdf)\n(asdf:load-system :swank)\n(swank:create-server :port %P :dont-close t)\n(sleep 999)\n"},
        build=["sbcl", "--noinform", "--non-interactive", "--eval", "(require :asdf)", "--eval", "(asdf:load-system :swank)"])
# Chosen after the rows above: what is started in a working day, most common first, in layouts not yet there.
untuned("Express, app.set", "node index.js",
        {"index.js": EXPRESS.replace("require('express')()", "require('./app')") +
                     "app.listen(app.get('port'), () => console.log(`Listening on ${app.get('port')}`));\n",
         "app.js": "const express = require('express');\n\nconst app = express();\n"
                   "app.set('port', process.env.PORT || %P);\napp.get('/', (request, response) => response.send('ok'));\n"
                   "module.exports = app;\n"})
untuned("Vite, vite.config.ts with loadEnv", "npm run dev",
        {"index.html": WEB["index.html"], "main.js": WEB["main.js"],
         "package.json": '{"name": "shop", "private": true, "type": "module", "scripts": {"dev": "vite", "build": "vite build"}}\n',
         "vite.config.ts": "import { defineConfig, loadEnv } from 'vite';\n\nexport default defineConfig(({ mode }) => {\n"
                           "  const env = loadEnv(mode, process.cwd(), '');\n  return {\n    cacheDir: '.vite',\n    server: {\n"
                           "      port: Number(env.FRONTEND_PORT),\n      proxy: { '/api': env.BACKEND_URL },\n    },\n  };\n});\n",
         ".env.development": "FRONTEND_PORT=%P\nBACKEND_URL=http://localhost:%D\n"}, second=True)
untuned("Next.js, app router, PORT", "npm run dev",
        {"package.json": '{"name": "shop", "private": true, "scripts": {"dev": "next dev", "build": "next build"}}\n',
         "app/layout.js": "export default function Layout({ children }) {\n  return <html><body>{children}</body></html>;\n}\n",
         "app/page.js": "export default function Page() {\n  return <h1>ok</h1>;\n}\n"}, environment={"PORT": "%P"})
learned("Express, npm script with PORT=", "npm run dev",
        {"package.json": '{"name": "shop", "main": "src/index.js", "scripts": {"dev": "PORT=%P NODE_ENV=development node --watch '
                         'src/index.js"}}\n',
         "src/index.js": EXPRESS + "const { PORT = 3000 } = process.env;\napp.listen(PORT);\n"})
untuned("Django, Makefile variable", "make run",
        {**DJANGO, "Makefile": "PYTHON ?= /usr/bin/python3\nPORT ?= %P\n\n.PHONY: run\nrun:\n"
                               "\t$(PYTHON) manage.py runserver 0.0.0.0:$(PORT)\n"})
learned("Flask, run.py and create_app", py("run.py"),
        {"run.py": "import os\n\nfrom shop import create_app\n\napp = create_app()\n\nif __name__ == '__main__':\n"
                   "    app.run(host='0.0.0.0', port=int(os.environ.get('PORT', %P)))\n",
         "shop/__init__.py": "from flask import Flask\n\n\ndef create_app():\n    app = Flask(__name__)\n"
                             "    app.config.from_pyfile('settings.py')\n    return app\n",
         "shop/settings.py": "SQLALCHEMY_DATABASE_URI = 'postgresql://shop:shop@localhost:%D/shop'\n"}, second=True)
learned("FastAPI, uvicorn.run with reload", py("main.py"),
        {"main.py": "import uvicorn\nfrom fastapi import FastAPI\n\napp = FastAPI()\n\n\n@app.get('/')\ndef root():\n"
                    "    return 'ok'\n\n\nif __name__ == '__main__':\n"
                    "    uvicorn.run('main:app', host='0.0.0.0', port=%P, reload=True)\n"})
untuned("Redis, 6379", "redis-server", port=6379)
untuned("node -r dotenv/config", "nodemon -r dotenv/config src/index.js",
        {"src/index.js": EXPRESS + "app.listen(process.env.APP_PORT);\n",
         ".env": "MONGO_URI=mongodb://localhost:%D/shop\nAPP_PORT=%P\n"}, second=True)
untuned("nodemon --exec", ["nodemon", "--watch", "src", "--ext", "ts", "--exec", "tsx src/index.ts"],
        {"src/index.ts": "import express from 'express';\nimport { config } from './config';\n\nexpress().listen(config.port);\n",
         "src/config/index.ts": "export const config = {\n  port: parseInt(process.env.PORT ?? '%P', 10),\n};\n"})
untuned("tsx watch, --env-file", "tsx watch --env-file=.env src/server.ts",
        {"src/server.ts": "import { createServer } from 'node:http';\n\ncreateServer((request, response) => response.end('ok'))"
                          ".listen(Number(process.env.HTTP_PORT));\n",
         ".env": "# Local settings.\nREDIS_PORT=%D\nHTTP_PORT=%P\n"}, second=True)
untuned("Parcel, src/index.html", "parcel src/index.html",
        {"src/index.html": "<!doctype html><title>shop</title>\n", "package.json": '{"name": "shop"}\n'}, port=1234)
untuned("serve, -l", "serve -s build -l %P", {"build/index.html": WEB["index.html"]})
untuned("json-server, db.json", "json-server db.json", {"db.json": '{"posts": [{"id": "1", "title": "x"}]}\n'}, port=3000)
untuned("http.server, --directory", py("-m http.server --directory dist --bind 127.0.0.1 %P"), {"dist/index.html": WEB["index.html"]})
untuned("gunicorn, PORT", "gunicorn --access-logfile - app:app", WSGI, environment={"PORT": "%P"})
untuned("gunicorn, uvicorn workers", "gunicorn -k uvicorn.workers.UvicornWorker -w 2 -b :%P app:app", ASGI)
untuned("uvicorn, workers", "uvicorn app:app --host 0.0.0.0 --workers 2", ASGI, port=8000)
untuned("node --inspect, 9229", "node --inspect server.js", {"server.js": HTTP + ".listen(0, '127.0.0.1');\n"}, port=9229)
untuned("Docusaurus", "docusaurus start --no-open",
        {"package.json": '{"name": "shop-docs", "private": true}\n',
         "docusaurus.config.js": "module.exports = {\n  title: 'Shop',\n  url: 'http://localhost:%D',\n  baseUrl: '/',\n"
                                 "  presets: [['classic', { blog: false }]],\n};\n",
         "docs/intro.md": "---\nslug: /\n---\n# Shop\n", "sidebars.js": "module.exports = {};\n"}, port=3000, second=True)
untuned("Rails, config/puma.rb", "ruby bin/rails server",
        {"bin/rails": "APP_PATH = File.expand_path('../config/application', __dir__)\nrequire 'rails/commands'\n",
         "config/application.rb": "require 'rails'\nrequire 'action_controller/railtie'\n\nclass Shop < Rails::Application\n"
                                  "  config.eager_load = false\n  config.secret_key_base = 'x'\n"
                                  "  routes.append { root to: ->(env) { [200, {}, ['ok']] } }\nend\n",
         "config/puma.rb": "threads 1, 2\nport ENV.fetch('PORT') { %P }\nenvironment ENV.fetch('RAILS_ENV') { 'development' }\n",
         "config.ru": "require_relative 'config/application'\nShop.initialize!\nrun Shop\n",
         "log/x": "", "tmp/pids/x": ""})
untuned("php, router and docroot", "php -S 0.0.0.0:%P -t public public/router.php",
        {"public/router.php": "<?php\nrequire __DIR__ . '/../config/app.php';\necho 'ok';\n",
         "config/app.php": "<?php\nreturn ['url' => 'http://localhost:%D'];\n"}, second=True)
learned("Go, cmd/api and internal/config", "go run ./cmd/api",
        {"go.mod": "module shop\n\ngo 1.19\n",
         "cmd/api/main.go": "package main\n\nimport (\n\t\"fmt\"\n\t\"log\"\n\t\"net/http\"\n\n\t\"shop/internal/config\"\n)\n\n"
                            "func main() {\n\tsettings := config.Load()\n\tlog.Println(\"database\", settings.DSN)\n"
                            "\tlog.Fatal(http.ListenAndServe(fmt.Sprintf(\":%d\", settings.Port), nil))\n}\n",
         "internal/config/config.go": "package config\n\ntype Config struct {\n\tPort int\n\tDSN  string\n}\n\nfunc Load() Config {\n"
                                      "\treturn Config{Port: %P, DSN: \"postgres://localhost:%D/shop?sslmode=disable\"}\n}\n"},
        environment={"GO111MODULE": "on"}, second=True)
learned("nginx, included site", "nginx -e stderr -p . -c nginx.conf",
        {"nginx.conf": NGINX.split("http {")[0] + "http {\n  access_log off;\n  client_body_temp_path b;\n  proxy_temp_path p;\n"
                       "  fastcgi_temp_path f;\n  uwsgi_temp_path u;\n  scgi_temp_path s;\n  include sites-enabled/*;\n}\n",
         "sites-enabled/shop": "upstream api {\n  server 127.0.0.1:%D;\n}\n\nserver {\n  listen %P;\n  server_name localhost;\n"
                               "  location / {\n    proxy_pass http://api;\n  }\n}\n"}, second=True)
learned("npm --prefix", "npm --prefix server start",
        {"package.json": '{"name": "shop", "private": true}\n',
         "client/package.json": '{"name": "client", "proxy": "http://localhost:%P"}\n',
         "server/package.json": '{"name": "server", "scripts": {"start": "node index.js"}}\n',
         "server/index.js": EXPRESS + "const port = 5000;\napp.listen(process.env.PORT || require('./ports').server || port);\n",
         "server/ports.js": "exports.client = %D;\nexports.server = %P;\n"}, second=True)
untuned("Makefile with .env", "make dev",
        {"Makefile": "include .env\nexport\n\ndev:\n\tnode server.js\n", ".env": "SERVER_PORT=%P\n",
         "server.js": HTTP + ".listen(process.env.SERVER_PORT);\n"})
learned("Express and socket.io, http.createServer", "node server.js",
        {"server.js": "const express = require('express');\nconst http = require('http');\nconst { Server } = require('socket.io');\n\n"
                      "const app = express();\nconst server = http.createServer(app);\n"
                      "const io = new Server(server, { cors: { origin: 'http://localhost:%D' } });\n"
                      "io.on('connection', (socket) => socket.emit('hello'));\n\nconst PORT = process.env.PORT || %P;\n"
                      "server.listen(PORT, () => console.log(`Server running on port ${PORT}`));\n"}, second=True)
untuned("Next.js, custom server", "node server.js",
        {"package.json": '{"name": "shop", "private": true}\n', "pages/index.js": NEXT["pages/index.js"],
         "server.js": "const { createServer } = require('http');\nconst next = require('next');\n\n"
                      "const port = parseInt(process.env.PORT || '%P', 10);\nconst app = next({ dev: true, port });\n"
                      "const handle = app.getRequestHandler();\n\napp.prepare().then(() => {\n"
                      "  createServer((request, response) => handle(request, response)).listen(port);\n});\n"})
untuned("Vite, middleware mode", "node server.js",
        {**WEB, "server.js": "import express from 'express';\nimport { createServer } from 'vite';\n\nconst app = express();\n"
                             "const vite = await createServer({ cacheDir: '.vite', server: { middlewareMode: true, "
                             "hmr: false, ws: false }, appType: 'custom' });\n"
                             "app.use(vite.middlewares);\napp.listen(%P, () => console.log('http://localhost:%P'));\n"})
learned("node, settings by NODE_ENV", "node server.js",
        {"server.js": "const settings = require('./settings')[process.env.NODE_ENV || 'development'];\n" + HTTP +
                      ".listen(settings.port);\n",
         "settings.js": "module.exports = {\n  production: { port: %D },\n  development: { port: %P },\n};\n"}, second=True)
untuned("npm, config in package.json", "npm start",
        {"package.json": '{"name": "shop", "config": {"port": "%P"}, "scripts": {"start": "node server.js"}}\n',
         "server.js": HTTP + ".listen(process.env.npm_package_config_port);\n"})
untuned("webpack-dev-middleware", "node server.js",
        {**PACK, "server.js": EXPRESS + "const webpack = require('webpack');\nconst middleware = require('webpack-dev-middleware');\n\n"
                              "app.use(middleware(webpack(require('./webpack.config.js'))));\napp.listen(%P);\n"})
untuned("Browsersync in a gulpfile", "gulp",
        {"gulpfile.js": "const sync = require('browser-sync').create();\n\nexports.default = (done) => {\n"
                        "  sync.init({ server: './src', open: false, ui: false }, done);\n};\n",
         "src/index.html": WEB["index.html"], "package.json": '{"name": "shop"}\n'}, port=3000)
untuned("Foreman, Procfile.dev", "foreman start -f Procfile.dev",
        {"Procfile.dev": "web: bundle exec puma -p %P config.ru\nworker: sleep 600\n", "Gemfile": "gem 'puma'\ngem 'rack'\n", **RACK})
untuned("run.sh", "sh run.sh",
        {"run.sh": "#!/bin/sh\nset -e\ncd \"$(dirname \"$0\")\"\n: \"${HOST:=127.0.0.1}\"\n: \"${PORT:=%P}\"\n"
                   "export DATABASE_URL=postgres://localhost:%D/shop\nexec flask --app app run --host \"$HOST\" --port \"$PORT\"\n",
         **FLASK}, second=True)
untuned("caddy reverse-proxy", "caddy reverse-proxy --from http://:%P --to localhost:%D", second=True)
learned("socat, forwarding", "socat TCP-LISTEN:%P,fork TCP:127.0.0.1:%D", second=True)
untuned("prometheus_client", py("worker.py"),
        {"worker.py": "import time\n\nfrom prometheus_client import Counter, start_http_server\n\n"
                      "runs = Counter('runs', 'Runs so far')\nstart_http_server(8000)\n"
                      "while True:\n    runs.inc()\n    time.sleep(5)\n"}, port=8000)
learned("MkDocs, dev_addr", "mkdocs serve",
        {"mkdocs.yml": "site_name: Shop\ndev_addr: 127.0.0.1:%P\n", "docs/index.md": "# Shop\n"})
untuned("Jekyll, _config.yml", "jekyll serve",
        {"_config.yml": "title: shop\nport: %P\n", "index.html": "---\n---\nok\n"})
learned("watchmedo", "watchmedo auto-restart --patterns=*.py --recursive -- /usr/bin/python3 serve.py",
        {"serve.py": "from wsgiref.simple_server import make_server\n\nfrom app import app\n\n"
                     "make_server('', %P, app).serve_forever()\n", **WSGI})
untuned("aiohttp, TCPSite", py("server.py"),
        {"server.py": "import asyncio\n\nfrom aiohttp import web\n\nimport ports\n\n\nasync def main():\n"
                      "    runner = web.AppRunner(web.Application())\n    await runner.setup()\n"
                      "    await web.TCPSite(runner, 'localhost', ports.HTTP).start()\n    await asyncio.Event().wait()\n\n\n"
                      "asyncio.run(main())\n", "ports.py": "REDIS = %D\nHTTP = %P\n"}, second=True)
untuned("python, pyproject.toml", py("-m shop"),
        {"pyproject.toml": "[project]\nname = 'shop'\nversion = '1.0'\n\n[tool.shop]\nlisten_port = %P\n",
         "shop/__init__.py": "", "shop/__main__.py": "import tomllib\n" + PYSERVER +
         "with open('pyproject.toml', 'rb') as file:\n    port = tomllib.load(file)['tool']['shop']['listen_port']\n"
         "HTTPServer(('127.0.0.1', port), H).serve_forever()\n"})
untuned("Jupyter, jupyter_server_config.py", py("-m jupyter_server --config jupyter_server_config.py --no-browser --allow-root"),
        {"jupyter_server_config.py": "c.ServerApp.port = %P\nc.ServerApp.port_retries = 0\n"})
NETTY = ":".join(f"/usr/share/java/netty-{part}.jar" for part in ("transport", "buffer", "common", "resolver"))
untuned("Netty", f"java -cp out:{NETTY} Echo",
        {"Echo.java": "import io.netty.bootstrap.ServerBootstrap;\nimport io.netty.channel.*;\nimport io.netty.channel.nio.*;\n"
                      "import io.netty.channel.socket.nio.*;\n\npublic class Echo {\n  static final int PORT = "
                      "Integer.parseInt(System.getProperty(\"port\", \"%P\"));\n\n"
                      "  public static void main(String[] args) throws Exception {\n"
                      "    var group = new NioEventLoopGroup(1);\n    try {\n"
                      "      new ServerBootstrap().group(group).channel(NioServerSocketChannel.class)\n"
                      "          .childHandler(new ChannelInboundHandlerAdapter())\n"
                      "          .bind(PORT).sync().channel().closeFuture().sync();\n"
                      "    } finally {\n      group.shutdownGracefully();\n    }\n  }\n}\n"},
        build=["javac", "-cp", NETTY, "-d", "out", "Echo.java"],
        needs=NETTY.split(":"))
learned("Java, properties among the classes", "java -cp build:src/main/resources shop.Application",
        {"src/main/java/shop/Application.java":
         "package shop;\n\nimport com.sun.net.httpserver.HttpServer;\nimport java.net.InetSocketAddress;\n"
         "import java.util.Properties;\n\npublic class Application {\n  public static void main(String[] args) throws Exception {\n"
         "    var settings = new Properties();\n"
         "    settings.load(Application.class.getResourceAsStream(\"/application.properties\"));\n"
         "    var port = Integer.parseInt(settings.getProperty(\"server.port\"));\n"
         "    HttpServer.create(new InetSocketAddress(port), 0).start();\n  }\n}\n",
         "src/main/resources/application.properties": "spring.datasource.url=jdbc:postgresql://localhost:%D/shop\nserver.port=%P\n"},
        build=["javac", "-d", "build", "src/main/java/shop/Application.java"], second=True)
untuned("httprouter and godotenv", "./shop",
        {"main.go": "package main\n\nimport (\n\t\"log\"\n\t\"net/http\"\n\t\"os\"\n\n\t\"github.com/joho/godotenv\"\n"
                    "\t\"github.com/julienschmidt/httprouter\"\n)\n\nfunc main() {\n\tif err := godotenv.Load(); err != nil {\n"
                    "\t\tlog.Fatal(err)\n\t}\n\tlog.Fatal(http.ListenAndServe(\":\"+os.Getenv(\"PORT\"), httprouter.New()))\n}\n",
         ".env": "DB_HOST=localhost\nDB_PORT=%D\nPORT=%P\n"}, build=GOPATH_BUILD, second=True)
untuned("cargo run, [env] in .cargo/config.toml", "cargo run --offline",
        {"Cargo.toml": "[package]\nname = \"shop\"\nversion = \"0.1.0\"\nedition = \"2021\"\n",
         ".cargo/config.toml": "[env]\nSHOP_PORT = \"%P\"\n",
         "src/main.rs": "use std::{env, net::TcpListener};\n\nfn main() -> std::io::Result<()> {\n"
                        "    let port = env::var(\"SHOP_PORT\").unwrap_or_else(|_| \"8080\".into());\n"
                        "    let listener = TcpListener::bind(format!(\"127.0.0.1:{port}\"))?;\n"
                        "    for stream in listener.incoming() {\n        drop(stream?);\n    }\n    Ok(())\n}\n"})
untuned("plackup, -R", "plackup -R lib --port %P bin/app.psgi",
        {"bin/app.psgi": "use lib 'lib';\nuse Shop;\nShop->app;\n",
         "lib/Shop.pm": "package Shop;\nsub app { sub { [200, [], ['ok']] } }\n1;\n"})
untuned("Mojolicious, script", "perl script/shop daemon",
        {"script/shop": "use Mojo::Base -strict;\nuse lib 'lib';\nuse Mojolicious::Commands;\n"
                        "Mojolicious::Commands->start_app('Shop');\n",
         "lib/Shop.pm": "package Shop;\nuse Mojo::Base 'Mojolicious';\n\n"
                        "sub startup { shift->routes->get('/' => {text => 'ok'}) }\n\n1;\n"},
        port=3000)
untuned("Mosquitto, config", "mosquitto -c mosquitto.conf", {"mosquitto.conf": "listener %P 127.0.0.1\nallow_anonymous true\n"})
learned("etcd, 2379", "etcd --data-dir data --listen-peer-urls http://127.0.0.1:0 --initial-advertise-peer-urls http://127.0.0.1:0 "
        "--initial-cluster default=http://127.0.0.1:0", port=2379)

# Drawn at random from public projects: their way of starting and of telling the port, with lines of our own.
# A shop's API and its frontend, started by one npm script; the database is named beside it.
untuned("Express beside Vite, SERVER_PORT", "npm run dev",
        {**WEB, "package.json": '{"name": "shop", "private": true, "type": "module", "scripts": {"dev": "concurrently '
                                '\\"npm run dev:client\\" \\"npm run dev:server\\"", "dev:client": "vite", '
                                '"dev:server": "nodemon server/server.js"}}\n',
         "vite.config.js": "export default { cacheDir: '.vite' };\n",
         "server/package.json": '{"type": "module", "name": "shop-server", "main": "server.js"}\n',
         "server/server.js": "import dotenv from 'dotenv';\nimport express from 'express';\nimport pool from './config/db.js';\n\n"
                             "dotenv.config();\n\nconst app = express();\nconst PORT = process.env.SERVER_PORT || %P;\n\n"
                             "app.get('/api/health', async (request, response) => response.json(await pool.query('select 1')));\n\n"
                             "app.listen(PORT, (error) => {\n  if (error) throw error;\n"
                             "  console.log(`Shop on http://localhost:${PORT}`);\n"
                             "  console.log(`Database at localhost:${process.env.DB_PORT || %D}`);\n});\n",
         "server/config/db.js": "import mysql from 'mysql2/promise';\n\nexport default mysql.createPool({\n"
                                "  host: process.env.DB_HOST || 'localhost',\n  port: process.env.DB_PORT || %D,\n"
                                "  user: process.env.DB_USER || 'root',\n});\n"}, second=True)
# A game's server, with a secure port and a plain one below it.
untuned("nodemon, https and the port below it", "npx nodemon src/server.ts",
        {"package.json": '{"name": "server", "version": "1.0.0"}\n',
         "tsconfig.json": '{"compilerOptions": {"module": "nodenext", "target": "esnext", "types": [], "strict": true, '
                          '"isolatedModules": true, "moduleDetection": "force", "skipLibCheck": true}}\n',
         "src/server.ts": "import express from 'express';\nimport { readFileSync } from 'fs';\n"
                          "import { createServer as createServerHTTP } from 'http';\n"
                          "import { createServer as createServerHTTPS } from 'https';\nimport { Server } from 'socket.io';\n\n"
                          "const app = express();\nconst read = (name: string) => readFileSync(`certificate/${name}.pem`, 'utf8');\n"
                          "const httpServer = createServerHTTP(app);\n"
                          "const httpsServer = createServerHTTPS({ key: read('key'), cert: read('cert') }, app);\n"
                          "const io = new Server(httpsServer, { cors: { origin: 'http://localhost:%D' } });\n\n"
                          "const portHTTPS = %P;\nconst portHTTP = portHTTPS - 1;\n\nhttpsServer.listen(portHTTPS);\n"
                          "httpServer.listen(portHTTP);\nconsole.log('listening on ' + String(portHTTPS));\n\n"
                          "io.on('connection', (socket) => socket.emit('welcome'));\n",
         "certificate/x": ""},
        build=["openssl", "req", "-x509", "-newkey", "rsa:2048", "-noenc", "-subj", "/CN=localhost", "-keyout",
               "certificate/key.pem", "-out", "certificate/cert.pem"], second=True)
# An API in a newer JavaScript, for a page on another port.
untuned("nodemon and babel-node", "npm start",
        {"package.json": '{"name": "server", "scripts": {"start": "nodemon --exec babel-node src/index.js"}}\n',
         ".babelrc": '{"presets": ["@babel/preset-env"]}\n',
         "src/index.js": "import express from 'express';\nimport configViewEngine from './config/viewEngine';\n"
                         "require('dotenv').config();\n\nconst app = express();\nconst PORT = process.env.PORT || %P;\n\n"
                         "app.use((request, response, next) => {\n"
                         "  response.setHeader('Access-Control-Allow-Origin', 'http://localhost:%D');\n  next();\n});\n"
                         "configViewEngine(app);\n\n(async () => {\n  app.listen(PORT, (error) => {\n    if (error) throw error;\n"
                         "    console.log(`Server is running on port ${PORT}`);\n  });\n})();\n",
         "src/config/viewEngine.js": "export default (app) => {\n  app.set('view engine', 'ejs');\n"
                                     "  app.set('views', './src/views');\n};\n"}, second=True)
# An API that starts its frontend in the folder beside it.
untuned("concurrently, nodemon and npm --prefix ../client", ["sh", "-c", "cd server && exec npm run dev"],
        {"server/package.json": '{"name": "server", "main": "server.js", "scripts": {"start": "node server.js", '
                                '"server": "nodemon server.js", "client": "npm start --prefix ../client", '
                                '"dev": "concurrently \\"npm run server\\" \\"npm run client\\""}}\n',
         "server/server.js": "const express = require('express')\nrequire('dotenv').config()\n\nconst app = express()\n"
                             "app.use('/api', require('./routes/tasks'))\n\nconst PORT = process.env.PORT || %P\n\n"
                             "app.listen(PORT, (error) => {\n  if (error) throw error\n"
                             "  console.log(`Server running on port ${PORT}`)\n})\n",
         "server/routes/tasks.js": "const router = require('express').Router()\n\n"
                                   "router.get('/tasks', (request, response) => response.json([]))\n\nmodule.exports = router\n",
         "client/package.json": '{"name": "client", "private": true, "scripts": {"start": "react-scripts start"}, '
                                '"browserslist": ["last 1 chrome version"], "proxy": "http://localhost:%P"}\n',
         "client/public/index.html": "<!doctype html><div id=root></div>\n",
         "client/src/index.js": "document.title = 'tasks';\n"})
# A gate for a machine's raw bytes and for browsers, on one port.
untuned("node, net before http and ws", "node index.js",
        {"package.json": '{"name": "server", "main": "index.js"}\n',
         "index.js": "const express = require('express')\nconst http = require('http')\nconst net = require('net')\n"
                     "const WebSocket = require('ws')\nconst { connect } = require('./src/device.js')\n\nconst app = express()\n"
                     "const http_server = http.createServer(app)\nconst tcp_server = net.createServer()\n"
                     "const ws = new WebSocket.Server({ server: http_server })\n\ntcp_server.on('connection', (socket) => {\n"
                     "\tsocket.once('data', (data) => {\n\t\tif (data[0] === 33) return connect(socket, ws)\n"
                     "\t\thttp_server.emit('connection', socket)\n\t\tsocket.emit('data', data)\n\t})\n})\n\n"
                     "tcp_server.listen(%P, () => console.log('Server is listening'))\n",
         "src/device.js": "exports.connect = (socket, ws) => socket.on('data', (data) => ws.clients.forEach((c) => c.send(data)))\n"})
# An API for documents, called from a page on another port.
untuned("tsx watch, CORS_ORIGIN", "npm run dev",
        {"package.json": '{"name": "backend", "private": true, "main": "dist/index.js", "scripts": {"dev": "tsx watch '
                         'src/index.ts", "build": "tsc", "start": "node dist/index.js"}}\n',
         "src/index.ts": "import 'dotenv/config'\nimport cors from 'cors'\nimport express from 'express'\n"
                         "import helmet from 'helmet'\nimport healthRouter from './routes/health'\n\nconst app = express()\n"
                         "const PORT = Number(process.env.PORT) || %P\n"
                         "const CORS_ORIGIN = process.env.CORS_ORIGIN || 'http://localhost:%D'\n\napp.use(helmet())\n"
                         "app.use(cors({ origin: CORS_ORIGIN, credentials: true }))\napp.use('/api', healthRouter)\n\n"
                         "app.listen(PORT, (error?: Error) => {\n  if (error) throw error\n"
                         "  console.log(`backend running on http://localhost:${PORT}`)\n})\n",
         "src/routes/health.ts": "import { Router } from 'express'\n\nconst router = Router()\n"
                                 "router.get('/health', (_request, response) => { response.json({ ok: true }) })\n"
                                 "export default router\n"}, second=True)
# An API whose server is a class; the port stands beside the database's address.
untuned("tsx watch, a server class", "npm run dev",
        {"package.json": '{"name": "backend", "type": "module", "scripts": {"dev": "tsx watch src/index.ts"}}\n',
         ".env": "DATABASE_URL=\"mysql://shop:shop@localhost:%D/shop\"\nDATABASE_HOST=\"localhost\"\nPORT=%P\nJWT_EXPIRES_IN=\"1h\"\n",
         "src/index.ts": "import dotenv from 'dotenv';\nimport { Server } from './server';\n\ndotenv.config();\n\n(async () => {\n"
                         "  const server = new Server();\n  await server.start();\n})();\n",
         "src/server.ts": "import express, { Application } from 'express';\n"
                          "import { Database } from './shared/services/database.service';\n\nexport class Server {\n"
                          "  private app: Application = express();\n\n  async start(): Promise<void> {\n"
                          "    await Database.connect();\n\n    const PORT = process.env.PORT || 3000;\n"
                          "    this.app.listen(PORT, () => {\n      console.log(`Server is running on http://localhost:${PORT}`);\n"
                          "    });\n\n    this.handleShutdown();\n  }\n\n  private handleShutdown(): void {\n"
                          "    for (const name of ['SIGINT', 'SIGTERM']) {\n      process.on(name, async () => {\n"
                          "        await Database.disconnect();\n        process.exit(0);\n      });\n    }\n  }\n}\n",
         "src/shared/services/database.service.ts": "export class Database {\n  static async connect() {\n"
                                                    "    console.log(`with ${process.env.DATABASE_HOST}`);\n  }\n\n"
                                                    "  static async disconnect() {}\n}\n"}, second=True)
# A general server that is linted before each start.
learned("jshint && node", "npm start",
        {"package.json": '{"name": "server", "main": "index.js", "scripts": {"start": "jshint . && node --harmony index.js"}}\n',
         ".jshintrc": '{"node": true, "asi": true, "esversion": 11}\n', ".jshintignore": "node_modules\n",
         "index.js": "'use strict'\n\nvar CONFIG = require('./config/config.js'),\n\tapp = require('./lib/app.js'),\n\tserver\n\n"
                     "server = app.listen(CONFIG.app.port, function(error) {\n\tif (error) throw error\n"
                     "\tconsole.log(server.address())\n})\n",
         "lib/app.js": "'use strict'\n\nmodule.exports = require('express')()\n",
         "config/config.js": "'use strict'\n\nvar CONFIG = {\n\tapp: {\n\t\tport: %P\n\t},\n\tdb: {\n\t\tconnectionLimit: 32,\n"
                             "\t\thost: 'localhost',\n\t\tport: %D\n\t}\n}\n\nmodule.exports = CONFIG\n"}, second=True)
# A game's server, beside a bundler that watches.
untuned("npm-run-all, node and webpack --watch", "npm run dev",
        {**PACK, "package.json": '{"name": "arena", "scripts": {"dev": "npm-run-all --parallel start build", '
                                 '"start": "node server/app.js", "build": "webpack --watch"}}\n',
         "server/app.js": "var express = require('express'),\n    server = require('http'),\n    io = require('socket.io');\n\n"
                          "var app = express(),\n    server = server.Server(app),\n    io = io(server);\n\n"
                          "app.use(express.static('./app'));\n\nvar port = process.env.PORT || %P;\n\n"
                          "server.listen(port, function () {\n  console.log('Arena listening on port', port)\n});\n\n"
                          "io.on('connection', function (socket) {\n  socket.emit('connected', {id: socket.id})\n});\n"})
# An API that reads a book, in one TypeScript file.
untuned("ts-node, constant beside an origin", "npm start",
        {"package.json": '{"scripts": {"start": "ts-node server.ts"}}\n',
         "tsconfig.json": '{"compilerOptions": {"module": "commonjs", "target": "es2020", "esModuleInterop": true, '
                          '"skipLibCheck": true}}\n',
         "server.ts": "import bodyParser from 'body-parser';\nimport cors from 'cors';\nimport dotenv from 'dotenv'\n"
                      "import express from 'express';\nimport chunkText from './utils/chunkText';\n\ndotenv.config();\n\n"
                      "const app = express();\nconst port = %P;\n\napp.use(cors({\n    origin: 'http://localhost:%D',\n"
                      "    credentials: true\n}));\napp.use(bodyParser.json());\n\nasync function main() {\n"
                      "    const chunks = chunkText('Once upon a time', 350);\n"
                      "    app.get('/how-many', (_request, response) => { response.json({ result: chunks.length }); });\n"
                      "    app.listen(port, (error?: Error) => {\n        if (error) throw error;\n"
                      "        console.log(`http://localhost:${port}`);\n    });\n}\n\nmain();\n",
         "utils/chunkText.ts": "export default (text: string, size: number): string[] =>\n"
                               "    text.match(new RegExp(`.{1,${size}}`, 'g')) ?? [];\n"}, second=True)
# A chat's GraphQL server with sessions; its .env names four servers.
untuned("nodemon --exec ts-node, SERVER_PORT in .env", "npm run dev",
        {"package.json": '{"name": "server", "scripts": {"dev": "nodemon --exec ts-node src/index.ts"}, '
                         '"nodemonConfig": {"ignore": ["games.json"]}}\n',
         "tsconfig.json": '{"compilerOptions": {"module": "commonjs", "target": "es2020", "esModuleInterop": true, '
                          '"strict": true, "skipLibCheck": true, "types": ["node"]}}\n',
         ".env": "DATABASE_URL=postgres://postgres:postgres@localhost:%D/dev_database\nSERVER_PORT=%P\nSESSION_SECRET=secret\n"
                 "CORS_ORIGIN=http://localhost:3000\nSMTP_PORT=465\n",
         "src/index.ts": "import 'dotenv/config';\nimport express from 'express';\nimport { connect } from './connection';\n\n"
                         "(async () => {\n  const app = express();\n  await connect(process.env.DATABASE_URL!);\n"
                         "  app.set('trust proxy', 1);\n\n"
                         "  app.listen(parseInt(process.env.SERVER_PORT!), (error?: Error) => {\n    if (error) throw error;\n"
                         "    console.log(`Listening on port ${process.env.SERVER_PORT}`);\n  });\n})();\n",
         "src/connection.ts": "export const connect = async (url: string) => console.log(`with ${new URL(url).pathname}`);\n"},
        second=True)
# A house's devices over MQTT, with a small web server.
untuned("Hono, MQTT_URL", "npm run dev",
        {"package.json": '{"name": "@home/server", "type": "module", "scripts": {"dev": "tsx watch src/index.ts"}}\n',
         "src/index.ts": "import { serve } from \"@hono/node-server\";\nimport { createApp } from \"./app.js\";\n"
                         "import { createMqttBridge } from \"./mqtt.js\";\n\n"
                         "const PORT = parseInt(process.env.PORT ?? \"%P\", 10);\n"
                         "const MQTT_URL = process.env.MQTT_URL ?? \"mqtt://localhost:%D\";\n\n"
                         "console.log(`[server] MQTT_URL=${MQTT_URL}`);\nconst bridge = createMqttBridge(MQTT_URL);\n"
                         "const app = createApp(bridge);\n\n"
                         "const server = serve({ fetch: app.fetch, port: PORT }, (info) => {\n"
                         "  console.log(`[server] Listening on http://localhost:${info.port}`);\n});\n\n"
                         "process.on(\"SIGTERM\", () => {\n  server.close();\n  process.exit(0);\n});\n",
         "src/app.ts": "import { Hono } from \"hono\";\n\nexport const createApp = (bridge: { devices(): string[] }) =>\n"
                       "  new Hono().get(\"/devices\", (c) => c.json(bridge.devices()));\n",
         "src/mqtt.ts": "export const createMqttBridge = (url: string) => ({ devices: () => [url] });\n"}, second=True)
# The frontend of a desktop program, which wants its port and no other.
learned("Vite for Tauri", "npm run dev",
        {**WEB, "package.json": '{"name": "farm", "private": true, "type": "module", "scripts": {"dev": "vite", '
                                '"tauri": "tauri"}}\n',
         "vite.config.ts": "import react from \"@vitejs/plugin-react\";\nimport { defineConfig } from \"vite\";\n\n"
                           "const host = process.env.TAURI_DEV_HOST;\n\nexport default defineConfig({\n  plugins: [react()],\n"
                           "  cacheDir: \".vite\",\n  clearScreen: false,\n  server: {\n    port: %P,\n    strictPort: true,\n"
                           "    host: host || false,\n"
                           "    hmr: host ? { protocol: \"ws\", host, port: %D } : undefined,\n"
                           "    watch: { ignored: [\"**/src-tauri/**\"] },\n  },\n});\n"}, second=True)
# A first server, whose PORT is read and then not used.
untuned("Express, PORT read but another one used", "node server.js",
        {"server.js": "const result = require('dotenv').config();\n\n" + EXPRESS +
                      "app.get('/', (request, response) => {\n  response.send('Server is running!');\n});\n\n"
                      "const PORT = process.env.PORT || %D;\n\napp.listen(%P, () => {\n"
                      "  console.log(`Server running on port %P`);\n});\n\n"
                      "process.on('unhandledRejection', (reason) => {\n  console.error('UNHANDLED REJECTION:', reason);\n});\n"
                      "process.on('uncaughtException', (error) => {\n  console.error('UNCAUGHT EXCEPTION:', error);\n});\n"},
        second=True)
# One of several services: HTTP, and a second listener for its siblings.
untuned("Nest, with a TCP microservice", "npm run start:dev",
        {"package.json": '{"name": "users", "private": true, "scripts": {"start:dev": "nest start --watch"}}\n',
         "nest-cli.json": '{"collection": "@nestjs/schematics", "sourceRoot": "src"}\n',
         "tsconfig.json": '{"compilerOptions": {"module": "commonjs", "target": "es2022", "outDir": "./dist", "rootDir": "./src", '
                          '"types": ["node"], "emitDecoratorMetadata": true, "experimentalDecorators": true, '
                          '"skipLibCheck": true}, "include": ["src"]}\n',
         "tsconfig.build.json": '{"extends": "./tsconfig.json"}\n',
         "src/main.ts": "import { NestFactory } from '@nestjs/core';\n"
                        "import { MicroserviceOptions, Transport } from '@nestjs/microservices';\n"
                        "import { AppModule } from './app.module';\n\nasync function bootstrap() {\n"
                        "  const app = await NestFactory.create(AppModule);\n\n  app.connectMicroservice<MicroserviceOptions>({\n"
                        "    transport: Transport.TCP,\n    options: { host: '0.0.0.0', port: 3003 },\n  });\n\n"
                        "  await app.startAllMicroservices();\n  await app.listen(%P);\n}\nbootstrap();\n",
         "src/app.module.ts": "import { Module } from '@nestjs/common';\n\n@Module({\n"
                              "  providers: [{ provide: 'BROKER_URL', useValue: 'amqp://rabbitmq:%D' }],\n})\n"
                              "export class AppModule {}\n"}, second=True)
# A frontend that is built into a Java program.
untuned("Vue CLI, vue.config.js", "npm run serve",
        {"package.json": '{"name": "todo", "private": true, "scripts": {"serve": "vue-cli-service serve"}, '
                         '"browserslist": ["last 1 chrome version"]}\n',
         "vue.config.js": "module.exports = {\n  devServer: {\n    port: %P,\n    proxy: {\n      '/api/todo': {\n"
                          "        target: 'http://localhost:%D',\n        ws: true,\n        changeOrigin: true\n      }\n    }\n"
                          "  },\n  outputDir: 'target/dist',\n  assetsDir: 'static'\n}\n",
         "public/index.html": "<!doctype html><div id=app></div>\n", "src/main.js": "document.title = 'todo';\n"}, second=True)
# A proxy of pages, written for a workspace in the browser.
untuned("Express, PORT and IP", "node server.js",
        {"server.js": "const express = require('express');\nconst server = express();\nconst router = express.Router();\n\n"
                      "router.use((request, response) => response.send('ok'));\nserver.use('/w', router);\n\n"
                      "server.listen(process.env.PORT || %P, process.env.IP || \"0.0.0.0\", (error) => {\n"
                      "  if (error) throw error;\n});\n"})
# A static site generator of one's own, around Vite.
untuned("Vite within a command of one's own", "node bin/island.mjs dev docs",
        {"package.json": '{"name": "island", "version": "1.0.0", "bin": {"island": "bin/island.mjs"}}\n',
         "bin/island.mjs": "import '../src/node/cli.mjs';\n",
         "src/node/cli.mjs": "import { cac } from 'cac';\nimport path from 'path';\nimport { createDevServer } from './dev.mjs';\n\n"
                             "const cli = cac('island').version('1.0.0').help();\n\n"
                             "cli.command('dev [root]', 'start dev server').action(async (root) => {\n"
                             "  const server = await createDevServer(root ? path.resolve(root) : process.cwd());\n"
                             "  await server.listen();\n  server.printUrls();\n});\n\ncli.parse();\n",
         "src/node/dev.mjs": "import react from '@vitejs/plugin-react';\nimport { createServer } from 'vite';\n\n"
                             "export const createDevServer = (root) => createServer({ root, cacheDir: '.vite', plugins: [react()] });\n",
         "docs/index.html": "<!doctype html><title>docs</title>\n"}, port=5173)
# A backend and a page in one repository, both by Bun.
untuned("Bun beside Vite", "bun run dev",
        {**WEB, "package.json": '{"name": "desk", "private": true, "type": "module", "scripts": {"dev": "concurrently '
                                '\\"bun run --hot src/main.ts\\" \\"vite\\""}}\n',
         "vite.config.js": "export default { cacheDir: '.vite' };\n",
         "src/main.ts": "import { port } from './config'\n\nBun.serve({ port, fetch: () => new Response('ok') })\n"
                        "console.log(`http://localhost:${port}`)\n",
         "src/config.ts": "export const port = Number(process.env.PORT ?? %P)\n"})
# A house's control by MQTT; it looks first whether its own port answers.
untuned("Flask, after a look at its own port", py("komutan.py"),
        {"komutan.py": "import socket\n\nfrom flask import Flask, jsonify\n\napp = Flask(__name__)\n\n\n@app.route('/log')\n"
                       "def log():\n    return jsonify([])\n\n\nif __name__ == '__main__':\n    host = \"0.0.0.0\"\n    port_calis = %P\n"
                       "    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)\n    try:\n"
                       "        sock.connect_ex((host, port_calis))\n"
                       "        app.run(host=host, port=port_calis, debug=False, use_evalex=True, threaded=True)\n"
                       "    except Exception as e:\n        if \"Errno 98\" in str(e):\n            print(\"The port is in use.\")\n"})
# An API with settings of its own and its own log.
untuned("uvicorn.run with settings, run.py", py("run.py"),
        {"run.py": "import uvicorn\n\nfrom app.core.config import settings\nfrom app.core.logs import setup_logging\n\n"
                   "if __name__ == \"__main__\":\n    setup_logging()\n    uvicorn.run(\n        \"app.main:app\",\n"
                   "        host=settings.api_host,\n        port=settings.api_port,\n        reload=True,\n        log_config=None,\n"
                   "        access_log=False,\n    )\n",
         "app/__init__.py": "", "app/main.py": "from fastapi import FastAPI\n\napp = FastAPI()\n", "app/core/__init__.py": "",
         "app/core/config.py": "from pydantic import BaseSettings\n\n\nclass Settings(BaseSettings):\n"
                               "    api_host: str = \"127.0.0.1\"\n    api_port: int = %P\n\n\nsettings = Settings()\n",
         "app/core/logs.py": "import logging\n\n\ndef setup_logging():\n    logging.basicConfig(level=logging.INFO)\n"})
# A chat over documents; the environment tells all, or nothing.
untuned("uvicorn.run in main(), getenv", py("main.py"),
        {"main.py": "import os\n\nimport uvicorn\nfrom fastapi import FastAPI\n\nfrom api.health import router as health_router\n\n"
                    "app = FastAPI()\napp.include_router(health_router, prefix=\"/api\")\n\n\ndef main():\n"
                    "    host = os.getenv(\"HOST\", \"0.0.0.0\")\n    port = int(os.getenv(\"PORT\", \"%P\"))\n\n    uvicorn.run(\n"
                    "        \"main:app\",\n        host=host,\n        port=port,\n"
                    "        reload=os.getenv(\"ENV\", \"development\") == \"development\",\n    )\n\n\n"
                    "if __name__ == \"__main__\":\n    main()\n",
         "api/__init__.py": "", "api/health.py": "from fastapi import APIRouter\n\nrouter = APIRouter()\n\n\n@router.get('/health')\n"
                                                 "def health():\n    return {'status': 'ok'}\n"})
# A Procfile that fetches something before it serves.
untuned("Procfile, && gunicorn", "foreman start",
        {"Procfile": "web: python3 download_model.py && gunicorn app:app --bind 0.0.0.0:$PORT --workers 1 --timeout 120 "
                     "--worker-class sync\n",
         "download_model.py": "from pathlib import Path\n\nPath('model.bin').write_bytes(b'0')\n",
         "app.py": "from flask import Flask\n\napp = Flask(__name__)\n\n\n@app.route('/')\ndef home():\n    return 'ok'\n\n\n"
                   "if __name__ == '__main__':\n    app.run()\n"}, port=5000)
# A Procfile that leaves the port to the server.
untuned("Procfile, gunicorn of Django", "foreman start",
        {**DJANGO, "Procfile": "web: gunicorn edupro.wsgi\n", "edupro/__init__.py": "", "edupro/settings.py": DJANGO["settings.py"],
         "edupro/wsgi.py": "import os\n\nfrom django.core.wsgi import get_wsgi_application\n\n"
                           "os.environ.setdefault('DJANGO_SETTINGS_MODULE', 'edupro.settings')\n"
                           "application = get_wsgi_application()\n"}, port=5000)
# A proxy for a page's requests.
untuned("aiohttp, PORT as text", py("generic_proxy.py"),
        {"generic_proxy.py": "import os\n\nfrom aiohttp import web\n\n\ndef create_app():\n    app = web.Application()\n\n"
                             "    async def handler(request):\n        return web.Response(status=502, text='Bad Gateway')\n\n"
                             "    app.router.add_route(\"*\", \"/{tail:.*}\", handler)\n    return app\n\n\n"
                             "if __name__ == \"__main__\":\n    port = int(os.environ.get(\"PORT\", \"%P\"))\n"
                             "    web.run_app(create_app(), host=\"0.0.0.0\", port=port)\n"})
# A downloader, whose settings are a class with defaults, and which shares its port where it can.
untuned("aiohttp, defaults in a class, reuse_port", py("app/main.py"),
        {"app/main.py": "import os\nimport socket\n\nfrom aiohttp import web\n\n\nclass Config:\n    _DEFAULTS = {\n"
                        "        'DOWNLOAD_DIR': '.',\n        'URL_PREFIX': '',\n        'HOST': '0.0.0.0',\n"
                        "        'PORT': '%P',\n        'MAX_CONCURRENT_DOWNLOADS': '3',\n    }\n\n    def __init__(self):\n"
                        "        for key, value in self._DEFAULTS.items():\n"
                        "            setattr(self, key, os.environ.get(key, value))\n\n\nconfig = Config()\n"
                        "app = web.Application()\n\n\ndef _can_reuse_port():\n    try:\n"
                        "        with socket.socket() as s:\n"
                        "            s.setsockopt(socket.SOL_SOCKET, getattr(socket, 'SO_REUSEPORT', 15), 1)\n"
                        "        return True\n    except OSError:\n        return False\n\n\nif __name__ == '__main__':\n"
                        "    web.run_app(app, host=config.HOST, port=int(config.PORT), reuse_port=_can_reuse_port())\n"})
# An API in a package; the port is the library's.
learned("aiohttp, 8080", py("main.py"),
        {"main.py": "from app.server import routes\n\nroutes.start()\n", "app/__init__.py": "",
         "app/server/__init__.py": "import json\n\nfrom aiohttp import web\n\n\ndef json_wrapper(answer):\n"
                                   "    async def handler(request):\n        return web.Response(text=json.dumps(answer()))\n\n"
                                   "    return handler\n",
         "app/server/handlers.py": "def ping():\n    return 'pong'\n",
         "app/server/routes.py": "from aiohttp import web\n\nfrom app import server\nfrom app.server import handlers\n\n"
                                 "routes = [\n    web.get(\"/ping\", server.json_wrapper(handlers.ping)),\n]\n\n\ndef start():\n"
                                 "    app = web.Application()\n    app.add_routes(routes)\n\n    web.run_app(app)\n"}, port=8080)
# A catcher of what browsers send.
untuned("ThreadingTCPServer", py("proxy.py"),
        {"proxy.py": "import http.server\nimport socketserver\n\nPORT = %P\n\n\n"
                     "class Proxy(http.server.SimpleHTTPRequestHandler):\n    def do_POST(self):\n        self.send_response(200)\n"
                     "        self.end_headers()\n\n\nif __name__ == '__main__':\n"
                     "    socketserver.ThreadingTCPServer.allow_reuse_address = True\n"
                     "    httpd = socketserver.ThreadingTCPServer(('', PORT), Proxy)\n    print(\"serving at port\", PORT)\n"
                     "    httpd.serve_forever()\n"})
# A GraphQL server over MongoDB.
learned("Go, PORT or a constant", "go run server.go",
        {"server.go": "package main\n\nimport (\n\t\"log\"\n\t\"net/http\"\n\t\"net/url\"\n\t\"os\"\n)\n\n"
                      "const graphqlPort = \"%P\"\n\nfunc main() {\n\tdatabase, err := url.Parse(\"mongodb://localhost:%D\")\n"
                      "\tif err != nil {\n\t\tlog.Fatal(err)\n\t}\n\tlog.Println(database.Host)\n\n\tport := os.Getenv(\"PORT\")\n\n"
                      "\tif port == \"\" {\n\t\tport = graphqlPort\n\t}\n\n\thttp.Handle(\"/query\", http.NotFoundHandler())\n\n"
                      "\tlog.Printf(\"connect to http://localhost:%s/ for GraphQL playground\", port)\n"
                      "\tlog.Fatal(http.ListenAndServe(\":\"+port, nil))\n}\n"}, second=True)
# A count of votes; the database's port has the same name as the server's.
learned("gorilla/mux, a port that hides another", "./shop",
        {"main.go": "package main\n\nimport (\n\t\"fmt\"\n\t\"log\"\n\t\"net/http\"\n\n\t\"github.com/gorilla/mux\"\n)\n\nconst (\n"
                    "\thost   = \"localhost\"\n\tport   = %D\n\tdbname = \"votes\"\n)\n\nfunc main() {\n"
                    "\tpsqlInfo := fmt.Sprintf(\"host=%s port=%d dbname=%s sslmode=disable\", host, port, dbname)\n"
                    "\tlog.Println(psqlInfo)\n\n\tr := mux.NewRouter()\n"
                    "\tr.PathPrefix(\"/\").Handler(http.FileServer(http.Dir(\"/static\")))\n\n\tport := %P\n"
                    "\tlog.Printf(\"Listening on port %d\\n\", port)\n"
                    "\tlog.Fatal(http.ListenAndServe(fmt.Sprintf(\":%v\", port), r))\n}\n"}, build=GOPATH_BUILD, second=True)


def go_project(name, files, kind=untuned, command="./server", **more):
    """A project of several packages, which find each other below the name shop."""
    kind(name, command, files,
         build=["sh", "-c", "mkdir -p path/src && ln -s ../.. path/src/shop && GOPATH=$PWD/path:/usr/share/gocode "
                            "go build -o server shop/cmd/server"], **more)


# A gate to a language model, after the usual layout.
go_project("Gin, SERVER_ADDRESS",
           {"cmd/server/main.go": "package main\n\nimport (\n\t\"log\"\n\n\t\"github.com/gin-gonic/gin\"\n\n"
                                  "\t\"shop/internal/config\"\n)\n\nfunc main() {\n\tcfg := config.Load()\n\n\tr := gin.Default()\n"
                                  "\tr.GET(\"/health\", func(c *gin.Context) {\n\t\tc.JSON(200, gin.H{\"status\": \"ok\"})\n\t})\n\n"
                                  "\tlog.Printf(\"Starting server on %s\", cfg.ServerAddress)\n"
                                  "\tif err := r.Run(cfg.ServerAddress); err != nil {\n"
                                  "\t\tlog.Fatal(\"Failed to start server: \", err)\n\t}\n}\n",
            "internal/config/config.go": "package config\n\nimport \"os\"\n\ntype Config struct {\n\tServerAddress string\n"
                                         "\tBaseURL       string\n}\n\nfunc Load() *Config {\n\treturn &Config{\n"
                                         "\t\tServerAddress: getEnv(\"SERVER_ADDRESS\", \"localhost:%P\"),\n"
                                         "\t\tBaseURL:       getEnv(\"BASE_URL\", \"https://chat.example.test\"),\n\t}\n}\n\n"
                                         "func getEnv(key, defaultValue string) string {\n"
                                         "\tif value := os.Getenv(key); value != \"\" {\n\t\treturn value\n\t}\n"
                                         "\treturn defaultValue\n}\n"})
# A reader of prices, with a page on another port.
go_project("Go, BACKEND_PORT in .env",
           {"cmd/server/main.go": "package main\n\nimport \"shop/internal/server\"\n\nfunc main() {\n\tserver.Start()\n}\n",
            "internal/server/server.go": "package server\n\nimport (\n\t\"log\"\n\t\"net/http\"\n\t\"os\"\n\n"
                                         "\t\"github.com/joho/godotenv\"\n)\n\n"
                                         "var allowedOrigins = []string{\"http://localhost:%D\", os.Getenv(\"PROD_ORIGIN\")}\n\n"
                                         "func Start() {\n\tif err := godotenv.Load(); err != nil {\n"
                                         "\t\tlog.Fatal(\"error loading .env file: \", err)\n\t}\n\n"
                                         "\thandler := http.HandlerFunc(func(w http.ResponseWriter, r *http.Request) {\n"
                                         "\t\tw.Header().Set(\"Access-Control-Allow-Origin\", allowedOrigins[0])\n\t})\n\n"
                                         "\tport := os.Getenv(\"BACKEND_PORT\")\n\tif port == \"\" {\n\t\tport = \"5000\"\n\t}\n\n"
                                         "\tlog.Printf(\"listening on :%s\", port)\n"
                                         "\tlog.Fatal(http.ListenAndServe(\":\"+port, handler))\n}\n",
            ".env": "DB_HOST=localhost\nBACKEND_PORT=%P\n"}, second=True)
# A service for logins, which reads YAML with variables and their defaults, and serves two protocols.
go_project("Go, variables with defaults in YAML",
           {"cmd/server/main.go": "package main\n\nimport (\n\t\"fmt\"\n\t\"log\"\n\t\"net\"\n\t\"net/http\"\n\t\"os\"\n\n"
                                  "\t\"shop/config\"\n)\n\nfunc main() {\n\tpath := os.Getenv(\"CONFIG_PATH\")\n\tif path == \"\" {\n"
                                  "\t\tpath = \"configs/app.yaml\"\n\t}\n\tcfg, err := config.Load(path)\n\tif err != nil {\n"
                                  "\t\tlog.Fatal(err)\n\t}\n\n"
                                  "\tgrpcLn, err := net.Listen(\"tcp\", fmt.Sprintf(\":%d\", cfg.App.GRPCPort))\n"
                                  "\tif err != nil {\n\t\tlog.Fatal(err)\n\t}\n\terrCh := make(chan error, 2)\n\tgo func() {\n"
                                  "\t\t_, err := grpcLn.Accept()\n\t\terrCh <- err\n\t}()\n\n"
                                  "\thttpServer := &http.Server{Addr: fmt.Sprintf(\":%d\", cfg.App.Port)}\n\tgo func() {\n"
                                  "\t\terrCh <- fmt.Errorf(\"HTTP server: %w\", httpServer.ListenAndServe())\n\t}()\n\n"
                                  "\tlog.Println(<-errCh)\n\thttpServer.Close()\n}\n",
            "config/config.go": "package config\n\nimport (\n\t\"os\"\n\t\"regexp\"\n\n\t\"gopkg.in/yaml.v3\"\n)\n\n"
                                "type Config struct {\n"
                                "\tApp struct {\n\t\tName     string\n\t\tPort     int\n\t\tGRPCPort int `yaml:\"grpc_port\"`\n\t}\n"
                                "\tDatabase struct {\n\t\tHost string\n\t\tPort int\n\t}\n}\n\n"
                                "var variable = regexp.MustCompile(`\\$\\{(\\w+):([^}]*)\\}`)\n\n"
                                "func Load(path string) (*Config, error) {\n\ttext, err := os.ReadFile(path)\n\tif err != nil {\n"
                                "\t\treturn nil, err\n\t}\n\ttext = variable.ReplaceAllFunc(text, func(match []byte) []byte {\n"
                                "\t\tparts := variable.FindSubmatch(match)\n"
                                "\t\tif value, ok := os.LookupEnv(string(parts[1])); ok {\n\t\t\treturn []byte(value)\n\t\t}\n"
                                "\t\treturn parts[2]\n\t})\n\tcfg := &Config{}\n\treturn cfg, yaml.Unmarshal(text, cfg)\n}\n",
            "configs/app.yaml": "app:\n  name: ${APP_NAME:auth-service}\n  env: ${APP_ENV:development}\n  port: ${APP_PORT:%P}\n"
                                "  grpc_port: ${GRPC_PORT:9090}\n\ndatabase:\n  host: ${DB_HOST:localhost}\n  port: ${DB_PORT:%D}\n\n"
                                "smtp:\n  host: ${SMTP_HOST:localhost}\n  port: ${SMTP_PORT:1025}\n"}, second=True)

TOMCAT = ["/usr/share/java/tomcat10-embed-core.jar", "/usr/share/java/snakeyaml.jar"]
TOMCAT_PROJECT = {
    "src/main/java/shop/Application.java":
    "package shop;\n\nimport org.apache.catalina.startup.Tomcat;\n\npublic class Application {\n"
    "  public static void main(String[] args) throws Exception {\n    var settings = Settings.load(\"/application.yml\");\n"
    "    var tomcat = new Tomcat();\n    tomcat.setBaseDir(\"target/work\");\n"
    "    tomcat.setPort(Integer.parseInt(settings.get(\"server\", \"port\")));\n"
    "    tomcat.getConnector().setThrowOnFailure(true);\n    try {\n      tomcat.start();\n    } catch (Exception problem) {\n"
    "      System.err.println(\"APPLICATION FAILED TO START\");\n      problem.printStackTrace();\n      System.exit(1);\n    }\n"
    "    tomcat.getServer().await();\n  }\n}\n",
    "src/main/java/shop/Settings.java":
    "package shop;\n\nimport java.util.Map;\nimport java.util.regex.Pattern;\nimport org.yaml.snakeyaml.Yaml;\n\n"
    "/** Settings in which ${NAME:default} stands for a variable of the environment. */\npublic class Settings {\n"
    "  private static final Pattern VARIABLE = Pattern.compile(\"\\\\$\\\\{(\\\\w+):([^}]*)\\\\}\");\n"
    "  private final Map<String, Map<String, Object>> values;\n\n"
    "  private Settings(Map<String, Map<String, Object>> values) {\n    this.values = values;\n  }\n\n"
    "  static Settings load(String name) {\n    return new Settings(new Yaml().load(Settings.class.getResourceAsStream(name)));\n  }\n\n"
    "  String get(String group, String key) {\n    return VARIABLE.matcher(values.get(group).get(key).toString()).replaceAll(\n"
    "        found -> System.getenv().getOrDefault(found.group(1), found.group(2)));\n  }\n}\n"}
TOMCAT_BUILD = ["sh", "-c", f"javac -cp {':'.join(TOMCAT)} -d target/classes src/main/java/shop/*.java && "
                            "cp src/main/resources/* target/classes"]
# Vocabulary cards over MySQL.
untuned("embedded Tomcat, application.yml", f"java -cp target/classes:{':'.join(TOMCAT)} shop.Application",
        {**TOMCAT_PROJECT,
         "src/main/resources/application.yml": "\nserver:\n  port: %P\n\nspring:\n  datasource:\n"
                                               "    url: jdbc:mysql://localhost:%D/cards\n    username: root\n"
                                               "  jpa:\n    show-sql: true\n"},
        build=TOMCAT_BUILD, needs=TOMCAT, second=True)
# Questions to a taxi's office, with the port in a variable or its default, and a mail server's port above it.
untuned("embedded Tomcat, ${PORT:...} in application.yml", f"java -cp target/classes:{':'.join(TOMCAT)} shop.Application",
        {**TOMCAT_PROJECT,
         "src/main/resources/application.yml": "spring:\n  mail:\n    host: ${MAIL_HOST:localhost}\n    port: ${MAIL_PORT:%D}\n"
                                               "  servlet:\n    multipart:\n      max-file-size: 10MB\n\nserver:\n"
                                               "  port: ${PORT:%P}\n  servlet:\n    context-path: /api/support\n\n"
                                               "support:\n  auto-close-days: ${SUPPORT_AUTO_CLOSE_DAYS:7}\n"},
        build=TOMCAT_BUILD, needs=TOMCAT, second=True)
# A Java backend, started by a Procfile that hands it the port.
untuned("Procfile, java -Dserver.port=$PORT -jar", "foreman start",
        {"Procfile": "web: java -Dserver.port=$PORT -jar build/libs/backend-0.0.1-SNAPSHOT.jar\n",
         "src/main/java/Server.java": JAVA % "    int port = Integer.getInteger(\"server.port\", 8080);\n",
         "src/main/resources/application.properties": "spring.application.name=backend\n"
                                                      "spring.datasource.url=jdbc:postgresql://localhost:%D/backend\n"},
        build=["sh", "-c", "javac -d build/classes src/main/java/Server.java && mkdir -p build/libs && jar cfe "
                           "build/libs/backend-0.0.1-SNAPSHOT.jar Server -C build/classes . -C src/main/resources ."],
        port=5000, second=True)
# A chat that says nothing when it fails.
untuned("Java, ServerSocket, exception swallowed", "java -cp out com.company.Main",
        {"src/com/company/Main.java": "package com.company;\n\nimport java.net.ServerSocket;\nimport java.net.Socket;\n"
                                      "import java.util.ArrayList;\n\npublic class Main {\n\n    public static final int PORT = %P;\n"
                                      "    public static ArrayList<String> messages;\n\n    public static void main(String[] args) {\n\n"
                                      "        messages = new ArrayList<>();\n        try {\n"
                                      "            ServerSocket server = new ServerSocket(PORT);\n            while (true) {\n"
                                      "                System.out.println(\"waiting for connections...\");\n"
                                      "                Socket socket = server.accept();\n"
                                      "                new ClientThread(socket, messages).start();\n            }\n"
                                      "        } catch (Exception e) {\n\n        }\n    }\n}\n",
         "src/com/company/ClientThread.java": "package com.company;\n\nimport java.net.Socket;\nimport java.util.List;\n\n"
                                              "public class ClientThread extends Thread {\n"
                                              "    public ClientThread(Socket socket, List<String> messages) {\n"
                                              "        super(() -> messages.add(socket.toString()));\n    }\n}\n"},
        build=["javac", "-d", "out", "src/com/company/Main.java", "src/com/company/ClientThread.java"])
# A helper script with a word for each task.
untuned("artisan serve, --port in a script", "bash dev.sh serve",
        {"dev.sh": "#!/bin/bash\n\nGREEN='\\033[0;32m'\nNC='\\033[0m'\n\ncase \"$1\" in\n    \"serve\")\n"
                   "        echo -e \"${GREEN}Starting Laravel development server...${NC}\"\n"
                   "        cd shop && php artisan serve --host=0.0.0.0 --port=%P\n        ;;\n    \"vite\")\n"
                   "        cd shop && npm run dev -- --host=0.0.0.0\n        ;;\n    *)\n"
                   "        echo \"Usage: $0 {serve|vite}\"\n        ;;\nesac\n",
         "shop/artisan": "#!/usr/bin/env php\n<?php\nrequire 'Illuminate/autoload.php';\n"
                         "$app = new Illuminate\\Foundation\\Application(__DIR__);\n"
                         "$console = new Illuminate\\Console\\Application($app, new Illuminate\\Events\\Dispatcher($app), '8');\n"
                         "$console->resolve(Illuminate\\Foundation\\Console\\ServeCommand::class);\nexit($console->run());\n",
         "shop/server.php": "<?php echo 'ok';\n", "shop/public/index.php": "<?php echo 'ok';\n"})
# A shop's menu in a terminal, with the web server behind it, unheard.
untuned("php -S in the background of a menu", "bash admin.sh",
        {"admin.sh": "#!/bin/bash\n\nDATA_FILE=\"data.json\"\n[ ! -f \"$DATA_FILE\" ] && echo '[]' > \"$DATA_FILE\"\n\n"
                     "start_php() {\n    php -S localhost:%P >/dev/null 2>&1 &\n    sleep 2\n"
                     "    echo \"[*] PHP server on localhost:%P\"\n}\n\nshow_menu() {\n    echo\n    echo \"[1] List\"\n"
                     "    echo \"[0] End\"\n    echo\n}\n\nstart_php\n\nwhile true; do\n    show_menu\n"
                     "    read -p \"Choice: \" OPT || exit 1\n    case $OPT in\n        1) cat \"$DATA_FILE\" ;;\n"
                     "        0) kill %1; exit 0 ;;\n        *) echo \"[!] No such choice\" ;;\n    esac\ndone\n",
         "index.php": "<?php readfile('data.json');\n"})
# A first Sinatra with its settings in YAML.
untuned("Sinatra, config_file", "ruby main.rb",
        {"main.rb": "require 'sinatra/base'\nrequire 'sinatra/config_file'\n\nclass Main < Sinatra::Base\n"
                    "    register Sinatra::ConfigFile\n\n    config_file './config.yaml'\n\n    set :port, settings.port\n\n"
                    "    get '/' do\n        'Hello World!'\n    end\n\n    run! if app_file == $0\nend\n",
         "config.yaml": "port: %P\n"})
RAILS = {"config/application.rb": "require 'rails'\nrequire 'action_controller/railtie'\n\nclass Shop < Rails::Application\n"
                                  "  config.eager_load = false\n  config.secret_key_base = 'x'\n"
                                  "  routes.append { root to: ->(env) { [200, {}, ['ok']] } }\nend\n",
         "bin/rails": "#!/usr/bin/env ruby\nAPP_PATH = File.expand_path('../config/application', __dir__)\n"
                      "require 'rails/commands'\n",
         "config.ru": "require_relative 'config/application'\nShop.initialize!\nrun Shop\n", "log/x": "", "tmp/pids/x": ""}
# Ruby on Rails, with a second, secure port for those who ask for it.
untuned("Rails, ssl_bind on demand", "ruby bin/rails s",
        {**RAILS, "config/puma.rb": "threads_count = ENV.fetch(\"RAILS_MAX_THREADS\") { 5 }\nthreads threads_count, threads_count\n\n"
                                    "port        ENV.fetch(\"PORT\") { %P }\n\n"
                                    "environment ENV.fetch(\"RAILS_ENV\") { \"development\" }\n\nplugin :tmp_restart\n\n"
                                    "if Rails.env.development? && ENV['SSL'] == 'true'\n"
                                    "  ssl_bind '127.0.0.1', '%D', {\n    key: 'config/certs/localhost.key',\n"
                                    "    cert: 'config/certs/localhost.crt'\n  }\nend\n"}, second=True)
# Ruby on Rails beside its Redis; the web server shall not take the runner's port.
untuned("Procfile.dev, unset PORT && bin/rails server", "foreman start -f Procfile.dev",
        {**RAILS, "Procfile.dev": "redis: redis-server\nweb: unset PORT && bin/rails server\n"},
        build=["chmod", "+x", "bin/rails"], port=3000)
# A map of a game's world: a script builds the server, starts it, and bundles beside it.
untuned("run.py, go build and npm run watch", py("run.py"),
        {"run.py": "#!/usr/bin/env python\n\nimport os\nfrom os import path\nimport subprocess\n\n\ndef main():\n"
                   "    base_path = path.dirname(path.abspath(__file__))\n\n    os.chdir(path.join(base_path, 'backend'))\n"
                   "    print('Building back-end...')\n    if subprocess.run(['go', 'build', '-o', 'backend', '.']).returncode != 0:\n"
                   "        print('Failed to build back-end')\n        return 1\n\n"
                   "    os.chdir(path.join(base_path, 'frontend'))\n"
                   "    webpack = subprocess.Popen(['npm', 'run', 'watch'])\n"
                   "    result = subprocess.run([path.join(base_path, 'backend', 'backend'), '--debug'])\n    webpack.terminate()\n"
                   "    return result.returncode\n\n\nif __name__ == '__main__':\n    exit(main())\n",
         "backend/main.go": "package main\n\nimport (\n\t\"flag\"\n\t\"log\"\n\t\"net\"\n\t\"net/http\"\n)\n\nfunc main() {\n"
                            "\tflag.Bool(\"debug\", false, \"\")\n\tflag.Parse()\n\tinitRoutes()\n\n"
                            "\tl, err := net.Listen(\"tcp\", \":%P\")\n\tif err != nil {\n\t\tlog.Fatal(err)\n\t}\n\n"
                            "\tlog.Fatal(http.Serve(l, nil))\n}\n",
         "backend/routes.go": "package main\n\nimport \"net/http\"\n\nfunc initRoutes() {\n"
                              "\thttp.Handle(\"/\", http.FileServer(http.Dir(\".\")))\n}\n",
         **{"frontend/" + name: text for name, text in PACK.items() if name != "package.json"},
         "frontend/package.json": '{"name": "frontend", "scripts": {"watch": "webpack --watch"}}\n'})
# An echo server of a course in C++: a host for people, a port for the program.
learned("C++, host and port", "./echo_server localhost %P",
        {"us_helper.hh": "#pragma once\n\n#include <cstdio>\n#include <cstdlib>\n\n#define CHECK_NOT_M1(v) \\\n"
                         "  do { if ((v) == -1) { perror(#v); exit(EXIT_FAILURE); } } while (0)\n",
         "echo_server.cc": "#include <netinet/in.h>\n#include <strings.h>\n#include <sys/socket.h>\n#include <unistd.h>\n\n"
                           "#include \"us_helper.hh\"\n\nint main(int argc, char** argv) {\n  if (argc != 3) {\n"
                           "    fprintf(stderr, \"usage: %s [host] [port]\\n\", argv[0]);\n    exit(EXIT_FAILURE);\n  }\n"
                           "  const char* host = argv[1];\n  const unsigned int port = atoi(argv[2]);\n"
                           "  printf(\"contact me at host %s port %d\\n\", host, port);\n\n  int sockfd;\n"
                           "  CHECK_NOT_M1(sockfd = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));\n  int optval = 1;\n"
                           "  CHECK_NOT_M1(setsockopt(sockfd, SOL_SOCKET, SO_REUSEADDR, &optval, sizeof(optval)));\n\n"
                           "  struct sockaddr_in server;\n  bzero(&server, sizeof(server));\n  server.sin_family = AF_INET;\n"
                           "  server.sin_addr.s_addr = INADDR_ANY;\n  server.sin_port = htons(port);\n"
                           "  CHECK_NOT_M1(bind(sockfd, (struct sockaddr*)&server, sizeof(server)));\n"
                           "  CHECK_NOT_M1(listen(sockfd, 128));\n\n  while (true) {\n    int fd;\n"
                           "    CHECK_NOT_M1(fd = accept(sockfd, nullptr, nullptr));\n    CHECK_NOT_M1(close(fd));\n  }\n}\n"},
        build=["c++", "-o", "echo_server", "echo_server.cc"])

# Drawn at random from public projects once more, by other searches.
# A backend in TypeScript, with one file of settings per environment.
untuned("Fastify, .env.development", "npm run dev",
        {"package.json": '{"name": "backend", "private": true, "scripts": {"dev": "tsx watch src/index.ts"}}\n',
         ".env.development": "PORT=%P\nLOG_LEVEL=info\n", ".env.production": "PORT=8080\nLOG_LEVEL=warn\n",
         "src/index.ts": "import path from \"path\";\nimport dotenv from \"dotenv\";\nimport Fastify from \"fastify\";\n\n"
                         "const environment = process.env.NODE_ENV || \"development\";\n"
                         "dotenv.config({ path: path.resolve(process.cwd(), `.env.${environment}`) });\n\n"
                         "const fastify = Fastify({ logger: true });\n"
                         "fastify.get(\"/\", async (_, reply) => reply.code(200).send());\n\n"
                         "const port = Number(process.env.PORT) || 8080;\n\nconst start = async () => {\n"
                         "  await fastify.listen({ port });\n};\n\nstart();\n"})
# Speech to text: an API, and sockets on a port of their own.
untuned("Fastify, then Socket.IO on SOCKETIO_PORT", "npm run dev",
        {"package.json": '{"name": "stt", "private": true, "type": "module", "scripts": {"dev": "tsx watch src/index.ts"}}\n',
         ".env": "PORT=3017\nSOCKETIO_PORT=%P\nPATH_PREFIX=/stt\nCORS_ORIGIN=http://localhost:%D\n",
         "src/config/env.ts": "import 'dotenv/config'\n\nexport const env = {\n    PORT: Number(process.env.PORT ?? 3017),\n"
                              "    SOCKETIO_PORT: Number(process.env.SOCKETIO_PORT ?? 3018),\n"
                              "    PATH_PREFIX: process.env.PATH_PREFIX ?? '',\n    CORS_ORIGIN: process.env.CORS_ORIGIN ?? '*',\n"
                              "}\n",
         "src/socket.ts": "import { createServer } from 'node:http'\nimport { Server } from 'socket.io'\n"
                          "import { env } from './config/env'\n\nexport const createSockets = () => {\n"
                          "    const server = createServer()\n"
                          "    new Server(server, { cors: { origin: env.CORS_ORIGIN }, path: `${env.PATH_PREFIX}/socket.io` })\n"
                          "    return (port: number, host: string) => new Promise<void>((resolve, reject) => {\n"
                          "        server.once('error', reject)\n        server.listen(port, host, resolve)\n    })\n}\n",
         "src/index.ts": "import Fastify from 'fastify'\nimport { env } from './config/env'\n"
                         "import { createSockets } from './socket'\n\nconst fastify = Fastify()\nconst listen = createSockets()\n\n"
                         "const start = async () => {\n    await fastify.listen({ port: env.PORT, host: '0.0.0.0' })\n"
                         "    console.log(`HTTP on port ${env.PORT}`)\n    try {\n"
                         "        await listen(env.SOCKETIO_PORT, '0.0.0.0')\n"
                         "        console.log(`Sockets on port ${env.SOCKETIO_PORT}`)\n    } catch (problem) {\n"
                         "        console.error('Failed to start the sockets:', problem)\n        process.exit(1)\n    }\n}\n\n"
                         "start()\n"},
        second=True)
# A page's messages: sockets and requests, each with a default of its own behind the same variable.
untuned("ws and Express, one PORT for both", "node server.js",
        {"server.js": "const express = require('express');\nconst WebSocket = require('ws');\n\n"
                      "const wss = new WebSocket.Server({ port: process.env.PORT || %P });\nconst app = express();\n\n"
                      "app.set('port', process.env.PORT || 3018);\napp.use(express.json());\n\nconst connections = new Set();\n\n"
                      "wss.on('connection', (socket) => connections.add(socket));\n\n"
                      "app.post('/ping', (request, response) => {\n"
                      "  connections.forEach((socket) => socket.send(JSON.stringify(request.body)));\n"
                      "  response.sendStatus(200);\n});\n\n"
                      "app.listen(app.get('port'), () => console.log(`Express on ${app.get('port')}`));\n"})
# An API for GraphQL in a folder beside the page, started anew whenever its schema changes.
untuned("nodemon -e js,graphql", ["sh", "-c", "cd api && exec npm start"],
        {"api/package.json": '{"name": "tracker-api", "scripts": {"start": "nodemon -e js,graphql server.js"}}\n',
         "api/schema.graphql": "type Query {\n  about: String!\n}\n",
         "api/server.js": "const fs = require('fs');\nconst express = require('express');\n"
                          "const { createSchema, createYoga } = require('graphql-yoga');\n\nlet aboutMessage = 'Tracker 1.0';\n\n"
                          "const schema = createSchema({\n  typeDefs: fs.readFileSync('./schema.graphql', 'utf-8'),\n"
                          "  resolvers: { Query: { about: () => aboutMessage } },\n});\n\nconst app = express();\n"
                          "app.use('/graphql', createYoga({ schema }));\n\napp.listen(%P, (error) => {\n  if (error) throw error;\n"
                          "  console.log('API server on port %P');\n});\n",
         "ui/package.json": '{"name": "tracker-ui", "scripts": {"start": "nodemon -w uiserver.js uiserver.js"}}\n'})
# Many pages in one repository, each with its own port.
untuned("Next.js, -p in the package of a workspace", "npm run dev:restaurant",
        {"package.json": '{"name": "meals", "private": true, "workspaces": ["apps/*"], "scripts": {"dev:restaurant": '
                         '"npm run dev -w @meals/restaurant", "dev:customer": "npm run dev -w @meals/customer"}}\n',
         "apps/restaurant/package.json": '{"name": "@meals/restaurant", "version": "0.1.0", "private": true, "scripts": '
                                         '{"dev": "next dev -p %P", "start": "next start -p %P"}}\n',
         "apps/restaurant/app/layout.jsx": "export default function Layout({ children }) {\n"
                                           "  return <html><body>{children}</body></html>\n}\n",
         "apps/restaurant/app/page.jsx": "export default function Page() {\n  return <main>Orders</main>\n}\n",
         "apps/customer/package.json": '{"name": "@meals/customer", "version": "0.1.0", "private": true, "scripts": '
                                       '{"dev": "next dev -p %D"}}\n'}, second=True)
# A tutorial's server, which goes on to the next port without a word.
untuned("node, http, up to ten further ports", "npm start",
        {"package.json": '{"name": "courts", "type": "module", "scripts": {"start": "node server/server.js"}}\n',
         "app/expressApp.js": "import express from 'express';\n\nconst app = express();\n"
                              "app.get('/', (request, response) => response.send('ok'));\n\nexport default app;\n",
         "server/utilityscripts.js": "export function normalizePort(value) {\n  const port = parseInt(value, 10);\n"
                                     "  if (Number.isNaN(port)) return value;\n  return port >= 0 ? port : false;\n}\n",
         "server/server.js": "import http from 'http';\nimport app from '../app/expressApp.js';\n"
                             "import { normalizePort } from './utilityscripts.js';\n\nconst server = http.createServer(app);\n"
                             "const port = normalizePort(process.env.PORT || %P);\nlet availablePort = port;\n\n"
                             "server.on('error', (error) => {\n  if (error.code !== 'EADDRINUSE') throw error;\n"
                             "  if (availablePort - port >= 10) {\n    console.log(`${port} is already in use`);\n"
                             "    process.exit(1);\n  }\n  availablePort += 1;\n  server.listen(availablePort);\n});\n"
                             "server.on('listening', () => console.log(`http://localhost:${server.address().port}`));\n\n"
                             "server.listen(availablePort);\n"})
# A chat whose first process listens for all its workers.
untuned("node, cluster, the primary listens", "node server.js",
        {"server.js": "const cluster = require('cluster');\nconst http = require('http');\n"
                      "const { Server } = require('socket.io');\n"
                      "const socketMain = require('./socketMain');\n\nconst numCPUs = require('os').cpus().length;\n\n"
                      "if (cluster.isPrimary) {\n  console.log(`Primary ${process.pid}`);\n"
                      "  const httpServer = http.createServer();\n  cluster.setupPrimary({ serialization: 'advanced' });\n"
                      "  httpServer.listen(%P);\n\n  for (let i = 0; i < numCPUs; i++) cluster.fork();\n"
                      "  cluster.on('exit', (worker) => {\n    console.log(`Worker ${worker.process.pid} died`);\n"
                      "    cluster.fork();\n  });\n} else {\n  const httpServer = http.createServer();\n"
                      "  const io = new Server(httpServer, {\n"
                      "    cors: { origin: 'http://localhost:%D', credentials: true },\n  });\n  socketMain(io);\n}\n",
         "socketMain.js": "module.exports = (io) => io.on('connection', (socket) => socket.emit('welcome'));\n"}, second=True)
# A house's relays: plain or secure, as the environment says.
untuned("node, HTTP_PORT beside HTTPS_PORT in .env", "npm run dev",
        {"package.json": '{"name": "relays", "type": "module", "imports": {"#root/*": "./*"}, "scripts": {"dev": '
                         '"nodemon index.js"}}\n',
         ".env": "HTTP_PORT=%P\nHTTPS_ENABLED=no\nHTTPS_PORT=%D\nHTTPS_KEY_FILENAME=key.pem\nDROP_PRIV=no\n",
         "index.js": "import 'dotenv/config';\nimport http from 'node:http';\nimport https from 'node:https';\n"
                     "import { readFileSync } from 'node:fs';\nimport { app, secureRedirectApp } from '#root/express/app.js';\n\n"
                     "const USE_HTTPS = process.env.HTTPS_ENABLED == 'yes';\n"
                     "const httpServer = http.createServer(USE_HTTPS ? secureRedirectApp : app);\n\n"
                     "httpServer.listen(process.env.HTTP_PORT, () => {\n"
                     "    console.log(`HTTP on port ${process.env.HTTP_PORT}`);\n\n    if (USE_HTTPS) {\n"
                     "        const key = readFileSync('./express/cert/' + process.env.HTTPS_KEY_FILENAME);\n"
                     "        https.createServer({ key }, app).listen(process.env.HTTPS_PORT);\n    }\n});\n",
         "express/app.js": "import express from 'express';\n\nexport const app = express();\n"
                           "app.get('/', (request, response) => response.send('ok'));\n\n"
                           "export const secureRedirectApp = express();\n"
                           "secureRedirectApp.use((request, response) => response.redirect(`https://${request.hostname}`));\n"},
        second=True)
# A shop whose server is the package's main file and whose page is a project in a folder.
untuned("concurrently, nodemon of the main file and yarn client", "npm run start:dev",
        {"package.json": '{"name": "shop", "main": "server.js", "scripts": {"start": "node server.js", "start:dev": '
                         '"concurrently \\"nodemon --ignore \'client/*\'\\" \\"yarn client\\"", "client": "cd client && yarn '
                         'start"}}\n',
         "server.js": "const express = require('express');\nconst routes = require('./routes');\n\nconst app = express();\n"
                      "const PORT = process.env.PORT || %P;\n\napp.use(express.static('client/build'));\napp.use(routes);\n\n"
                      "app.listen(PORT, function (error) {\n  if (error) throw error;\n"
                      "  console.log(`API Server now listening on PORT ${PORT}!`);\n});\n",
         "routes/index.js": "const router = require('express').Router();\n\n"
                            "router.get('/api/items', (request, response) => response.json([]));\n\nmodule.exports = router;\n",
         "client/package.json": '{"name": "client", "private": true, "proxy": "http://localhost:%P", "scripts": {"start": '
                                '"vite"}}\n',
         "client/vite.config.js": "module.exports = { cacheDir: '.vite' };\n", "client/index.html": WEB["index.html"],
         "client/main.js": WEB["main.js"]})
# A course's page with an API out of a file, both by one word.
untuned("concurrently npm:start:*, Parcel and json-server", "npm start",
        {"package.json": '{"name": "users", "private": true, "scripts": {"start:dev": "parcel index.html", "start:json-server": '
                         '"json-server -w ./db.json --port %P", "start": "concurrently npm:start:*"}}\n',
         "db.json": '{"users": [{"id": 1, "name": "Ada", "age": 36}]}\n',
         "index.html": "<!doctype html><title>users</title><script type=module src=src/index.js></script>\n",
         "src/index.js": "fetch('http://localhost:%P/users').then((answer) => answer.json()).then(console.log);\n"})
# A dashboard with its API, where the first that ends takes the other with it.
untuned("concurrently -k, vite --port=", "npm run dev:full",
        {**WEB, "package.json": '{"name": "panel", "private": true, "type": "module", "scripts": {"dev": '
                                '"vite --port=%P --host=0.0.0.0", "dev:server": "tsx watch server/index.ts", "dev:full": '
                                '"concurrently -k -n vite,api -c blue,magenta \\"npm:dev\\" \\"npm:dev:server\\""}}\n',
         "vite.config.ts": "import { defineConfig } from 'vite';\n\nexport default defineConfig({\n  cacheDir: '.vite',\n"
                           "  server: { proxy: { '/api': 'http://localhost:3019' } },\n});\n",
         "server/index.ts": "import express from 'express';\n\nconst app = express();\n"
                            "app.get('/api/health', (_request, response) => { response.json({ ok: true }); });\n"
                            "app.listen(Number(process.env.API_PORT ?? 3019));\n"})
# A bot's endpoint, compiled before each start.
untuned("nodemon --exec npm run start, tsc --build", "npm run watch",
        {"package.json": '{"name": "bot", "main": "./lib/index.js", "scripts": {"build": "tsc --build", "start": '
                         '"tsc --build && node ./lib/index.js", "watch": "nodemon --watch ./src -e ts --exec \\"npm run '
                         'start\\""}}\n',
         "tsconfig.json": '{"compilerOptions": {"declaration": true, "module": "commonjs", "target": "es2017", "composite": true, '
                          '"outDir": "./lib", "rootDir": "./src", "types": ["node"], '
                          '"skipLibCheck": true}, "include": ["src"]}\n',
         "src/index.ts": "import restify = require('restify');\nimport { EchoBot } from './bot';\n\n"
                         "const bot = new EchoBot();\nconst server = restify.createServer();\n"
                         "server.use(restify.plugins.bodyParser());\n\n"
                         "server.listen(process.env.port || process.env.PORT || %P, () => {\n"
                         "    console.log(`\\n${server.name} listening to ${server.url}`);\n});\n\n"
                         "server.post('/api/messages', (request: any, response: any, next: any) => {\n"
                         "    response.send(bot.answer(request.body));\n    next();\n});\n",
         "src/restify.d.ts": "declare module 'restify';\n",
         "src/bot.ts": "export class EchoBot {\n    answer(message: unknown) {\n        return { text: String(message) };\n    }\n"
                       "}\n"})
# Another bot, with the debugger's port in its script.
untuned("nodemon --exec node --inspect=, ts-node/register", "npm run dev",
        {"package.json": '{"name": "agent", "private": true, "scripts": {"dev": "nodemon --exec node --inspect=%P --signal SIGINT '
                         '-r ts-node/register ./src/index.ts", "start": "node ./lib/src/index.js"}}\n',
         "tsconfig.json": '{"compilerOptions": {"module": "commonjs", "target": "es2020", "esModuleInterop": true, '
                          '"skipLibCheck": true, "types": ["node"]}, "ts-node": {"transpileOnly": true}}\n',
         "src/index.ts": "import app from './app/app';\n\n(async () => {\n  const port = process.env.PORT || 3978;\n"
                         "  await app.start(Number(port));\n  console.log(`\\nAgent started, app listening to`, port);\n})();\n",
         "src/app/app.ts": "import http from 'http';\n\n"
                           "const server = http.createServer((request, response) => response.end('ok'));\n\n"
                           "export default {\n  start: (port: number) => new Promise<void>((resolve, reject) => {\n"
                           "    server.once('error', reject);\n    server.listen(port, resolve);\n  }),\n};\n"})
# A library's documentation, served from a Makefile and open to a debugger.
untuned("make web, node --inspect=0.0.0.0:9229", "make web",
        {"Makefile": "NODE := node\n\nall:\n\t@echo done\n\nweb:\n\t@$(NODE) --inspect=0.0.0.0:9229 tools/server.js\n\n"
                     "clean:\n\t@rm -rf out\n\n.PHONY: all web clean\n",
         "tools/server.js": "'use strict';\n\nconst fs = require('fs');\nconst http = require('http');\n"
                            "const path = require('path');\n\nconst ROOT = path.join(__dirname, '../out/doc');\n\n"
                            "class Server {\n    constructor(port) {\n        this.port = port;\n"
                            "        this.server = http.createServer((request, response) => this.answer(request, response));\n"
                            "    }\n\n"
                            "    answer(request, response) {\n        const file = path.join(ROOT, path.basename(request.url));\n"
                            "        response.end(fs.existsSync(file) ? fs.readFileSync(file) : 'none');\n    }\n\n"
                            "    start() {\n        this.server.listen(this.port);\n    }\n}\n\nnew Server(%P).start();\n"})
# A page in Angular and an API in Python by one Makefile, which tells the port that may be changed.
untuned("make dev, ng serve --port $(WEB_PORT)", "make dev",
        {"Makefile": ".PHONY: dev api web\n\nWEB_PORT ?= %P   # e.g. `make dev WEB_PORT=4300` if it is taken\n\n"
                     "dev:\n\t@trap 'kill 0' EXIT; \\\n"
                     "\t( cd api && SIM_INTERVAL=8 uvicorn app.main:app --port 8019 --reload ) & \\\n"
                     "\t( cd web && npx ng serve --port $(WEB_PORT) ) & \\\n\twait\n\n"
                     "api:\n\tcd api && SIM_INTERVAL=8 uvicorn app.main:app --port 8019 --reload\n\n"
                     "web:\n\tcd web && npx ng serve --port $(WEB_PORT)\n",
         "api/app/__init__.py": "", "api/app/main.py": ASGI["app.py"],
         "web/package.json": '{"name": "web", "private": true}\n',
         "web/angular.json": '{"version": 1, "cli": {"analytics": false, "cache": {"enabled": false}}, "projects": {"web": '
                             '{"projectType": "application", "root": "", "sourceRoot": "src", "architect": {"build": {"builder": '
                             '"@angular/build:application", "options": {"browser": "src/main.ts", "index": "src/index.html", '
                             '"tsConfig": "tsconfig.json", "optimization": false}}, "serve": {"builder": '
                             '"@angular/build:dev-server", "options": {"buildTarget": "web:build"}}}}}}\n',
         "web/tsconfig.json": '{"compilerOptions": {"target": "ES2022", "module": "preserve", "skipLibCheck": true, "types": []}, '
                              '"files": ["src/main.ts"]}\n',
         "web/src/index.html": "<!doctype html><title>web</title><base href=\"/\">\n", "web/src/main.ts": "document.title = 'on';\n"})
# A course's client in React, moved away from the port of its API.
untuned("Create React App, PORT= in the script, proxy", "npm start --prefix client",
        {"package.json": '{"name": "course", "private": true, "scripts": {"client": "npm start --prefix client"}}\n',
         "client/package.json": '{"name": "client", "version": "0.1.0", "private": true, "proxy": "http://localhost:%D", '
                                '"scripts": {"start": "PORT=%P react-scripts start"}, "browserslist": ["last 1 chrome version"]}\n',
         "client/.env": "DANGEROUSLY_DISABLE_HOST_CHECK=true\n",
         "client/public/index.html": "<!doctype html><div id=root></div>\n", "client/src/index.js": "document.title = 'course';\n"},
        second=True)
# A small gate before a mocked API, so that the paths fit.
untuned("Bun, PROXY_PORT before an upstream", "bun run scripts/mock-proxy.ts",
        {"package.json": '{"name": "viewer", "private": true, "scripts": {"mock:proxy": "bun run scripts/mock-proxy.ts"}}\n',
         "scripts/mock-proxy.ts": "const listenPort = Number(process.env.PROXY_PORT ?? %P);\n"
                                  "const upstream = process.env.UPSTREAM ?? '127.0.0.1:%D';\n\nBun.serve({\n"
                                  "  hostname: '127.0.0.1',\n  port: listenPort,\n  fetch(request) {\n"
                                  "    const { pathname, search } = new URL(request.url);\n"
                                  "    const path = pathname.startsWith('/v1/') ? pathname.slice(3) : '/';\n"
                                  "    return fetch(`http://${upstream}${path}${search}`, request);\n  },\n});\n"}, second=True)
# A page's local copy: a proxy of a site, or of a folder.
untuned("http-proxy-middleware, config.port", "node index.js",
        {"config.json": '{"proxyTarget": "http://localhost:%D/", "port": %P}\n',
         "index.js": "const express = require(\"express\");\n"
                     "const { createProxyMiddleware } = require(\"http-proxy-middleware\");\n"
                     "const config = require(\"./config\");\n\nconst app = express();\n"
                     "const target = new URL(config.proxyTarget);\n\nif (target.protocol === \"file:\") {\n"
                     "  app.use(express.static(target.pathname));\n} else {\n"
                     "  app.use(createProxyMiddleware({ target: config.proxyTarget, changeOrigin: true }));\n}\n\n"
                     "app.listen(config.port, function (error) {\n  if (error) throw error;\n"
                     "  console.log(\"Local proxy URL: http://localhost:\" + config.port + \"/\");\n});\n"}, second=True)
# Pages of a shop's API, with their root deep in it.
untuned("Vite, root src/public and a base URL elsewhere", "npm run dev",
        {"package.json": '{"name": "books", "private": true, "type": "module", "scripts": {"dev": "vite"}}\n',
         "config/urlConfig.js": "export default {\n  baseUrl: process.env.BASE_URL || 'http://localhost:%D',\n};\n",
         "vite.config.js": "import path from 'path';\nimport { fileURLToPath } from 'url';\nimport { defineConfig } from 'vite';\n"
                           "import urlConfig from './config/urlConfig.js';\n\n"
                           "const currentDir = path.dirname(fileURLToPath(import.meta.url));\n\nexport default defineConfig({\n"
                           "  root: path.resolve(currentDir, 'src/public'),\n  cacheDir: path.resolve(currentDir, '.vite'),\n"
                           "  build: { outDir: '../../dist', emptyOutDir: true },\n  server: {\n    port: %P,\n"
                           "    strictPort: false,\n    proxy: {\n"
                           "      '/api': { target: urlConfig.baseUrl, changeOrigin: true },\n    },\n  },\n});\n",
         "src/public/index.html": "<!doctype html><title>books</title><script type=module src=/main.js></script>\n",
         "src/public/main.js": "document.title = 'on';\n"}, second=True)
# An administration's page: both ports in variables, with defaults.
untuned("Vite, FRONTEND_PORT and BACKEND_PORT", ["sh", "-c", "cd frontend && exec npm run dev"],
        {**{"frontend/" + name: text for name, text in WEB.items()},
         "frontend/package.json": '{"name": "frontend", "private": true, "type": "module", "scripts": {"dev": "vite"}}\n',
         "frontend/vite.config.js": "import { defineConfig } from 'vite'\n\n"
                                    "const backend = `localhost:${process.env.BACKEND_PORT || %D}`\n\n"
                                    "export default defineConfig({\n"
                                    "  cacheDir: '.vite',\n  server: {\n    host: '0.0.0.0',\n"
                                    "    port: parseInt(process.env.FRONTEND_PORT || %P),\n    strictPort: false,\n    proxy: {\n"
                                    "      '/api': { target: `http://${backend}`, changeOrigin: true },\n"
                                    "      '/ws': { target: `ws://${backend}`, ws: true },\n    },\n  },\n})\n"}, second=True)
# An API after its description, which listens when its database has answered.
untuned("connect, serverPort after a promise", "npm start",
        {"package.json": '{"name": "petshop", "main": "index.js", "scripts": {"start": "node index.js"}}\n',
         ".env": "MONGODB_URI=mongodb://localhost:%D/petshop\n",
         "index.js": "'use strict';\nvar fs = require('fs'),\n  http = require('http'),\n  path = require('path');\n"
                     "require('dotenv').config()\nvar app = require('connect')();\nvar jsyaml = require('js-yaml');\n"
                     "var serverPort = %P;\n\nconst { connectDB } = require('./utils/db');\n\n"
                     "var description = jsyaml.load(fs.readFileSync(path.join(__dirname, 'api/swagger.yaml'), 'utf8'));\n\n"
                     "connectDB()\n  .then(() => {\n"
                     "    app.use((request, response) => response.end(JSON.stringify(description.paths)));\n"
                     "    http.createServer(app).listen(serverPort, function () {\n"
                     "      console.log('Your server is listening on port %d', serverPort);\n    });\n  })\n"
                     "  .catch((error) => console.error('Error connecting to MongoDB:', error));\n",
         "utils/db.js": "exports.connectDB = async () => {\n  await new Promise((resolve) => setTimeout(resolve, 300));\n"
                        "  console.log(`Connected to ${process.env.MONGODB_URI}`);\n};\n",
         "api/swagger.yaml": "swagger: '2.0'\ninfo:\n  title: Petshop\n  version: 1.0.0\nhost: localhost:%P\n"
                             "schemes:\n  - http\npaths:\n  /pets:\n    get: {}\n"}, second=True)
# One part of a page that is made of several, by several servers.
untuned("webpack serve, module federation", "npm start",
        {"package.json": '{"name": "container", "private": true, "scripts": {"start": "webpack serve"}}\n',
         "webpack.config.js": "const HtmlWebpackPlugin = require('html-webpack-plugin');\n"
                              "const ModuleFederationPlugin = require('webpack/lib/container/ModuleFederationPlugin');\n\n"
                              "module.exports = {\n  mode: 'development',\n  devServer: { port: %P },\n  plugins: [\n"
                              "    new ModuleFederationPlugin({\n      name: 'container',\n"
                              "      remotes: { cart: 'cart@http://localhost:%D/remoteEntry.js' },\n    }),\n"
                              "    new HtmlWebpackPlugin({ template: './public/index.html' }),\n  ],\n};\n",
         "public/index.html": "<!doctype html><div id=root></div>\n", "src/index.js": "import('./bootstrap');\n",
         "src/bootstrap.js": "document.title = 'container';\n"}, second=True)
# A service of several, which insists on its settings.
untuned("Nest, getOrThrow of ConfigService", "npm run start:dev",
        {"package.json": '{"name": "catalog", "private": true, "scripts": {"start:dev": "nest start --watch"}}\n',
         "nest-cli.json": '{"sourceRoot": "src"}\n',
         "tsconfig.json": '{"compilerOptions": {"module": "commonjs", "target": "es2022", "outDir": "./dist", "rootDir": "./src", '
                          '"types": ["node"], "emitDecoratorMetadata": true, "experimentalDecorators": true, '
                          '"skipLibCheck": true}, "include": ["src"]}\n',
         ".env": "APPLICATION_PORT=%P\nREDIS_HOST=localhost\nREDIS_PORT=%D\n",
         "src/main.ts": "import { Logger } from '@nestjs/common'\nimport { ConfigService } from '@nestjs/config'\n"
                        "import { NestFactory } from '@nestjs/core'\nimport { AppModule } from './app.module'\n\n"
                        "async function bootstrap() {\n  const app = await NestFactory.create(AppModule)\n"
                        "  const config = app.get(ConfigService)\n  const logger = new Logger('HTTP')\n\n"
                        "  app.use((request: any, _response: any, next: () => void) => {\n"
                        "    logger.log(`Incoming ${request.method} ${request.originalUrl}`)\n    next()\n  })\n\n"
                        "  await app.listen(config.getOrThrow<number>('APPLICATION_PORT'))\n}\nbootstrap()\n",
         "src/app.module.ts": "import { Module } from '@nestjs/common'\nimport { ConfigModule } from '@nestjs/config'\n\n"
                              "@Module({\n"
                              "  imports: [ConfigModule.forRoot({ isGlobal: true })],\n})\n"
                              "export class AppModule {}\n"}, second=True)
# A page in a repository of many, with its router's own server.
untuned("React Router, dev --port", ["sh", "-c", "cd apps/admin && exec npm run dev"],
        {"package.json": '{"name": "plans", "private": true, "workspaces": ["apps/*"]}\n',
         "apps/admin/package.json": '{"name": "admin", "private": true, "type": "module", "scripts": {"dev": '
                                    '"react-router dev --port %P"}, "dependencies": {"@react-router/node": "^7.18.4", "isbot": '
                                    '"^5.2.3"}}\n',
         "apps/admin/vite.config.ts": "import { reactRouter } from '@react-router/dev/vite';\n"
                                      "import { defineConfig } from 'vite';\n\n"
                                      "export default defineConfig({ cacheDir: '.vite', plugins: [reactRouter()] });\n",
         "apps/admin/app/routes.ts": "import { index } from '@react-router/dev/routes';\n\n"
                                     "export default [index('routes/home.jsx')];\n",
         "apps/admin/app/root.jsx": "import { Outlet, Scripts } from 'react-router';\n\nexport default function Root() {\n"
                                    "  return <html><body><Outlet /><Scripts /></body></html>;\n}\n",
         "apps/admin/app/routes/home.jsx": "export default function Home() {\n  return <main>Plans</main>;\n}\n"})
# A service for devices, whose port goes through two functions.
untuned("Tornado, main(int(os.environ.get(\"PORT\")))", py("onboarding.py"),
        {"onboarding.py": "import os\n\nimport tornado.options\nimport tornado.web\n\nfrom common import handlers\n\n\n"
                          "class RegisterDeviceHandler(tornado.web.RequestHandler):\n    def post(self):\n        self.write({})\n\n\n"
                          "def endpoints():\n    return [(\"/register-device\", RegisterDeviceHandler)]\n\n\ndef main(port):\n"
                          "    tornado.options.parse_command_line()\n    handlers.start_app(endpoints(), port, xheaders=True)\n\n\n"
                          "if __name__ == \"__main__\":\n    main(int(os.environ.get(\"PORT\", \"%P\")))\n",
         "common/__init__.py": "",
         "common/handlers.py": "import asyncio\n\nimport tornado.web\n\n\ndef start_app(endpoints, port, **kwargs):\n"
                               "    async def serve():\n        app = tornado.web.Application(endpoints)\n"
                               "        app.listen(port, **kwargs)\n        await asyncio.Event().wait()\n\n"
                               "    asyncio.run(serve())\n"})
# A page with its measurements beside it, in one server.
untuned("Flask, DispatcherMiddleware with metrics", py("app.py"),
        {"app.py": "from flask import Flask\nfrom prometheus_client import make_wsgi_app\n"
                   "from werkzeug.middleware.dispatcher import DispatcherMiddleware\n\n"
                   "from data_handler import DataHandler\n\napp = Flask(__name__)\ndata_handler = DataHandler()\n\n\n"
                   "@app.route('/')\ndef index():\n    return data_handler.get_data()\n\n\n"
                   "dispatcher = DispatcherMiddleware(app.wsgi_app, {\"/metrics\": make_wsgi_app()})\n\n"
                   "if __name__ == '__main__':\n    from werkzeug.serving import run_simple\n"
                   "    run_simple(hostname=\"0.0.0.0\", port=%P, application=dispatcher)\n",
         "data_handler.py": "class DataHandler:\n    def get_data(self):\n        return {'visits': 3}\n"})
# A folder of big files for a page elsewhere.
untuned("ThreadingHTTPServer, sys.argv[1] or a default", py("cors_server.py"),
        {"cors_server.py": "import os\nimport sys\nfrom http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer\n\n"
                           "os.chdir(os.path.dirname(os.path.abspath(__file__)))\n\n\nclass CORS(SimpleHTTPRequestHandler):\n"
                           "    def end_headers(self):\n        self.send_header(\"Access-Control-Allow-Origin\", \"*\")\n"
                           "        super().end_headers()\n\n\nif __name__ == \"__main__\":\n"
                           "    port = int(sys.argv[1]) if len(sys.argv) > 1 else %P\n"
                           "    server = ThreadingHTTPServer((\"127.0.0.1\", port), CORS)\n"
                           "    print(\"files at port\", port)\n    server.serve_forever()\n"})
# A framework with a server among its commands.
untuned("python -m package serve, argparse", py("-m minnow serve"),
        {"minnow/__init__.py": "", "minnow/__main__.py": "import sys\n\nfrom minnow.cli import main\n\nsys.exit(main())\n",
         "minnow/server.py": "from fastapi import FastAPI\n\n\ndef create_app(model):\n    app = FastAPI()\n\n"
                             "    @app.get(\"/health\")\n    def health():\n        return {\"model\": model}\n\n    return app\n",
         "minnow/cli.py": "import argparse\nimport sys\n\n\ndef _serve(argv: list[str]) -> int:\n"
                          "    parser = argparse.ArgumentParser(prog=\"minnow serve\")\n"
                          "    parser.add_argument(\"--host\", default=\"127.0.0.1\", help=\"bind host\")\n"
                          "    parser.add_argument(\"--port\", type=int, default=%P, help=\"bind port\")\n"
                          "    parser.add_argument(\"--model\", default=None, help=\"the model's name\")\n"
                          "    args = parser.parse_args(argv)\n\n    import uvicorn\n\n    from minnow.server import create_app\n\n"
                          "    uvicorn.run(create_app(args.model), host=args.host, port=args.port)\n    return 0\n\n\n"
                          "def main() -> int:\n    commands = {\"serve\": _serve}\n"
                          "    if len(sys.argv) < 2 or sys.argv[1] not in commands:\n"
                          "        print(\"usage: minnow serve\")\n        return 2\n"
                          "    return commands[sys.argv[1]](sys.argv[2:])\n"})
# A messenger for programs: the command line goes before the settings.
untuned("uvicorn.run, --port or config.yaml", py("server.py"),
        {"server.py": "import argparse\nimport logging\n\nimport uvicorn\nimport yaml\nfrom fastapi import FastAPI\n\n\n"
                      "def load_config(path):\n    with open(path) as file:\n        return yaml.safe_load(file)\n\n\n"
                      "def create_app(config):\n    app = FastAPI()\n"
                      "    app.state.retention = config[\"messages\"][\"retention_days\"]\n"
                      "    return app\n\n\ndef main():\n    parser = argparse.ArgumentParser(description=\"Messenger\")\n"
                      "    parser.add_argument(\"--config\", default=\"config.yaml\", help=\"Config file path\")\n"
                      "    parser.add_argument(\"--host\", default=None)\n"
                      "    parser.add_argument(\"--port\", type=int, default=None)\n"
                      "    args = parser.parse_args()\n\n    config = load_config(args.config)\n"
                      "    logging.basicConfig(level=logging.INFO)\n\n"
                      "    host = args.host or config[\"server\"][\"host\"]\n    port = args.port or config[\"server\"][\"port\"]\n"
                      "    uvicorn.run(create_app(config), host=host, port=port)\n\n\nif __name__ == \"__main__\":\n    main()\n",
         "config.yaml": "server:\n  host: 127.0.0.1\n  port: %P\n\nmessages:\n  retention_days: 30\n\nagents:\n"
                        "  - name: reviewer\n    webhook: http://localhost:%D/hook\n"}, second=True)
# A language model behind sockets, which writes its settings when there are none.
untuned("websockets, defaults merged with config.json", py("server.py"),
        {"server.py": "import asyncio\nimport json\nimport os\nfrom pathlib import Path\n\nimport websockets\n\n"
                      "CONFIG_FILE = \"config.json\"\nDEFAULT_CONFIG = {\n    \"server\": {\n        \"host\": \"0.0.0.0\",\n"
                      "        \"port\": %P,\n        \"max_message_size\": 16777216,\n        \"ping_interval\": 30,\n    },\n"
                      "    \"limits\": {\n        \"max_clients\": 10,\n        \"max_context_length\": 128000,\n    },\n"
                      "    \"paths\": {\"sessions_dir\": \"var/sessions\"},\n}\n\n\ndef load_config():\n"
                      "    if not Path(CONFIG_FILE).exists():\n"
                      "        Path(CONFIG_FILE).write_text(json.dumps(DEFAULT_CONFIG, indent=2))\n        return DEFAULT_CONFIG\n"
                      "    config = json.loads(Path(CONFIG_FILE).read_text())\n"
                      "    return {key: {**value, **config.get(key, {})} for key, value in DEFAULT_CONFIG.items()}\n\n\n"
                      "CONFIG = load_config()\nos.makedirs(CONFIG['paths']['sessions_dir'], exist_ok=True)\n\n\n"
                      "async def handle_connection(socket):\n    await socket.send('ready')\n\n\nasync def main():\n"
                      "    print(f\"Server ready on ws://{CONFIG['server']['host']}:{CONFIG['server']['port']}\")\n"
                      "    async with websockets.serve(\n        handle_connection,\n        CONFIG['server']['host'],\n"
                      "        CONFIG['server']['port'],\n        max_size=CONFIG['server']['max_message_size'],\n"
                      "        ping_interval=CONFIG['server']['ping_interval'],\n    ):\n        await asyncio.Future()\n\n\n"
                      "if __name__ == \"__main__\":\n    try:\n        asyncio.run(main())\n    except Exception as e:\n"
                      "        print(f\"Fatal error: {e}\")\n"})
# A server that watches over another one, each with a variable for its port.
learned("waitress.create_server, CONTROL_SERVER_PORT", py("control/server.py"),
        {"control/server.py": "import os\n\nfrom application import create_app\n\n"
                              "CONTROL_SERVER_PORT = int(os.environ.get(\"CONTROL_SERVER_PORT\", \"%P\"))\n"
                              "INFERENCE_SERVER_PORT = int(os.environ.get(\"INFERENCE_SERVER_PORT\", \"%D\"))\n\n\n"
                              "if __name__ == \"__main__\":\n    from waitress import create_server\n\n"
                              "    application = create_app(\n"
                              "        {\n            \"control_server_host\": \"0.0.0.0\",\n"
                              "            \"control_server_port\": CONTROL_SERVER_PORT,\n"
                              "            \"inference_server_port\": INFERENCE_SERVER_PORT,\n        }\n    )\n"
                              "    application.logger.warning(f\"Starting control server on port {CONTROL_SERVER_PORT}\")\n"
                              "    server = create_server(\n        application,\n"
                              "        host=application.config[\"control_server_host\"],\n"
                              "        port=application.config[\"control_server_port\"],\n    )\n    server.run()\n",
         "control/application.py": "from flask import Flask\n\n\ndef create_app(base_config):\n    app = Flask(__name__)\n"
                                   "    app.config.update(base_config)\n    return app\n"}, second=True)
# The server of a page's own tests, with the variable's name in a constant.
untuned("ThreadingHTTPServer, os.environ.get(PORT_ENV)", py("-m tools.dev_server"),
        {"tools/__init__.py": "",
         "tools/dev_server.py": "import argparse\nimport os\n"
                                "from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer\n\n"
                                "PORT_ENV = \"NOTES_DEV_SERVER_PORT\"\nDEV_SERVER_PORT = int(os.environ.get(PORT_ENV) or %P)\n"
                                "DEV_SERVER_BASE_PATH = \"/Notes/\"\n\n\ndef dev_server_url(path=\"\"):\n"
                                "    return f\"http://127.0.0.1:{DEV_SERVER_PORT}{DEV_SERVER_BASE_PATH}{path}\"\n\n\n"
                                "class Handler(SimpleHTTPRequestHandler):\n    def translate_path(self, path):\n"
                                "        return super().translate_path(path.removeprefix(DEV_SERVER_BASE_PATH.rstrip(\"/\")))\n\n\n"
                                "def main():\n    parser = argparse.ArgumentParser()\n"
                                "    parser.add_argument(\"port\", nargs=\"?\", type=int, default=DEV_SERVER_PORT)\n"
                                "    args = parser.parse_args()\n"
                                "    with ThreadingHTTPServer((\"127.0.0.1\", args.port), Handler) as server:\n"
                                "        print(dev_server_url())\n        server.serve_forever()\n\n\n"
                                "if __name__ == \"__main__\":\n    main()\n"})
# A probe of a telephone exchange, with sockets for a page.
learned("asyncio.start_server, WS_PORT beside ESL_PORT", py("probe.py"),
        {"probe.py": "import asyncio\n\nWS_PORT = %P\nESL_HOST = '127.0.0.1'\nESL_PORT = %D\n\n\n"
                     "async def handle_ws_client(reader, writer):\n    await reader.readline()\n    writer.close()\n\n\n"
                     "async def main():\n    server = await asyncio.start_server(handle_ws_client, '0.0.0.0', WS_PORT)\n"
                     "    print(f\"[probe] WebSocket: 0.0.0.0:{WS_PORT}\")\n    print(f\"[probe] ESL: {ESL_HOST}:{ESL_PORT}\\n\")\n\n"
                     "    serving = asyncio.create_task(server.serve_forever())\n    await asyncio.sleep(0.5)\n"
                     "    reader, writer = await asyncio.open_connection(ESL_HOST, ESL_PORT)\n    await serving\n\n\n"
                     "asyncio.run(main())\n"}, second=True)
# A first web server of one's own, of the sockets themselves.
untuned("python, socket, run('0.0.0.0', port)", py("server.py"),
        {"server.py": "import socket\nfrom route import *\n\n\ndef run(host, port):\n    with socket.socket() as s:\n"
                      "        s.bind((host, port))\n        s.listen()\n        while True:\n"
                      "            connection, ip = s.accept()\n"
                      "            request = connection.recv(1024).decode('utf-8')\n            if request:\n"
                      "                connection.sendall(response_for_path(request))\n            connection.close()\n\n\n"
                      "if __name__ == '__main__':\n    run('0.0.0.0', %P)\n",
         "route.py": "def response_for_path(request):\n    return b'HTTP/1.1 200 OK\\r\\n\\r\\n' + request.split()[1].encode()\n"})
# A blog in Django, by a script that enters the environment and calls a function.
untuned("Django, start() in start.sh", "bash source/start.sh",
        {**{"source/" + name: text for name, text in DJANGO.items()},
         "BlogEnv/bin/activate": "export VIRTUAL_ENV=\"$PWD/BlogEnv\"\n",
         "source/start.sh": "#!/bin/bash\n\nHERE=\"$(dirname \"$(readlink -f \"$0\")\")\"\n"
                            "cd \"$HERE/..\"\nsource BlogEnv/bin/activate\ncd source\n\n"
                            "start() {\n    python3 manage.py runserver 0.0.0.0:%P\n}\n\nstart\n"})
# A page before a telnet server: the other's port is asked for, the own one is not.
learned("Go, addr beside TELNET_PORT", "go run main.go",
        {"main.go": "package main\n\nimport (\n\t\"html/template\"\n\t\"log\"\n\t\"net/http\"\n\t\"os\"\n\t\"strconv\"\n"
                    "\t\"time\"\n)\n\n"
                    "var (\n\tindexTmpl  *template.Template\n\ttelnetPort int\n)\n\nfunc main() {\n"
                    "\tportStr := os.Getenv(\"TELNET_PORT\")\n\tif portStr == \"\" {\n\t\tportStr = \"%D\"\n\t}\n"
                    "\tp, err := strconv.Atoi(portStr)\n\tif err != nil {\n\t\tlog.Fatalf(\"TELNET_PORT: %v\", err)\n\t}\n"
                    "\ttelnetPort = p\n\n\tindexTmpl = template.Must(template.ParseFiles(\"templates/index.html\"))\n\n"
                    "\tmux := http.NewServeMux()\n\tmux.HandleFunc(\"/\", func(w http.ResponseWriter, r *http.Request) {\n"
                    "\t\tindexTmpl.Execute(w, telnetPort)\n\t})\n\n\taddr := \":%P\"\n\tsrv := &http.Server{\n"
                    "\t\tAddr:        addr,\n"
                    "\t\tHandler:     mux,\n\t\tReadTimeout: 15 * time.Second,\n\t}\n\n"
                    "\tlog.Printf(\"http://localhost%s ...\", addr)\n\tif err := srv.ListenAndServe(); err != nil {\n"
                    "\t\tlog.Fatalf(\"server error: %v\", err)\n\t}\n}\n",
         "templates/index.html": "<!doctype html><title>Telnet</title><p>{{.}}</p>\n"}, second=True)
# A book's web application, of several files in cmd/web.
learned("go run ./cmd/web, -addr with a default", "go run ./cmd/web",
        {"cmd/web/main.go": "package main\n\nimport (\n\t\"flag\"\n\t\"log\"\n\t\"net/http\"\n\t\"os\"\n)\n\n"
                            "type application struct {\n"
                            "\terrorLog *log.Logger\n\tinfoLog  *log.Logger\n}\n\nfunc main() {\n"
                            "\taddr := flag.String(\"addr\", \":%P\", \"HTTP network address\")\n"
                            "\tdsn := flag.String(\"dsn\", \"web:pass@tcp(localhost:%D)/snippets\", \"data source\")\n"
                            "\tflag.Parse()\n\n\tapp := &application{\n"
                            "\t\terrorLog: log.New(os.Stderr, \"ERROR\\t\", log.Lshortfile),\n"
                            "\t\tinfoLog:  log.New(os.Stdout, \"INFO\\t\", log.Ltime),\n\t}\n\tapp.infoLog.Println(len(*dsn))\n\n"
                            "\tsrv := &http.Server{\n\t\tAddr:     *addr,\n\t\tErrorLog: app.errorLog,\n"
                            "\t\tHandler:  app.routes(),\n\t}\n\n"
                            "\tapp.infoLog.Printf(\"Starting server on %s\", *addr)\n\terr := srv.ListenAndServe()\n"
                            "\tapp.errorLog.Fatal(err)\n}\n",
         "cmd/web/routes.go": "package main\n\nimport \"net/http\"\n\nfunc (app *application) routes() http.Handler {\n"
                              "\tmux := http.NewServeMux()\n\tmux.HandleFunc(\"/\", app.home)\n\treturn mux\n}\n",
         "cmd/web/handlers.go": "package main\n\nimport \"net/http\"\n\n"
                                "func (app *application) home(w http.ResponseWriter, r *http.Request) {\n"
                                "\tw.Write([]byte(\"Snippets\"))\n}\n"}, second=True)
# A filter of news: settings that are defaults first, and a server in the background.
untuned("Gin, RunListener, config.yaml over defaults", "./shop",
        {"main.go": "package main\n\nimport (\n\t\"fmt\"\n\t\"log\"\n\t\"net\"\n\t\"os\"\n\n\t\"github.com/gin-gonic/gin\"\n"
                    "\t\"gopkg.in/yaml.v3\"\n)\n\ntype Config struct {\n\tDatabase struct {\n\t\tHost string `yaml:\"host\"`\n"
                    "\t\tPort int    `yaml:\"port\"`\n\t} `yaml:\"database\"`\n\tRedis struct {\n\t\tPort int `yaml:\"port\"`\n"
                    "\t} `yaml:\"redis\"`\n\tServer struct {\n\t\tPort int `yaml:\"port\"`\n\t} `yaml:\"server\"`\n}\n\n"
                    "func main() {\n\tcfg := loadConfig()\n"
                    "\tlog.Printf(\"Database: %s:%d\", cfg.Database.Host, cfg.Database.Port)\n"
                    "\tgo startServer(cfg.Server.Port)\n\tselect {}\n}\n\nfunc loadConfig() *Config {\n\tcfg := &Config{}\n"
                    "\tcfg.Database.Host = \"localhost\"\n\tcfg.Database.Port = 5432\n\tcfg.Redis.Port = 6379\n"
                    "\tcfg.Server.Port = 8080\n\n"
                    "\tif data, err := os.ReadFile(\"config.yaml\"); err == nil {\n"
                    "\t\tif err := yaml.Unmarshal(data, cfg); err != nil {\n\t\t\tlog.Println(\"Warning:\", err)\n\t\t}\n\t}\n"
                    "\tif port := os.Getenv(\"DB_PORT\"); port != \"\" {\n\t\tfmt.Sscanf(port, \"%d\", &cfg.Database.Port)\n\t}\n"
                    "\treturn cfg\n}\n\nfunc startServer(port int) {\n\trouter := gin.Default()\n"
                    "\trouter.GET(\"/health\", func(c *gin.Context) { c.JSON(200, gin.H{\"status\": \"ok\"}) })\n\n"
                    "\taddr := fmt.Sprintf(\"0.0.0.0:%d\", port)\n\tlistener, err := net.Listen(\"tcp\", addr)\n\tif err != nil {\n"
                    "\t\tlog.Fatalf(\"Failed to create listener: %v\", err)\n\t}\n\tdefer listener.Close()\n\n"
                    "\tif err := router.RunListener(listener); err != nil {\n\t\tlog.Fatalf(\"Server error: %v\", err)\n\t}\n}\n",
         "config.yaml": "database:\n  host: localhost\n  port: %D\n\nredis:\n  host: localhost\n  port: 6379\n\n"
                        "server:\n  port: %P\n"}, build=GOPATH_BUILD, second=True)
# A student's consensus of three: the own port, then those of the others.
untuned("Go, net/rpc, three ports as arguments", "./votes node %P %D 4790",
        {"main.go": "package main\n\nimport (\n\t\"fmt\"\n\t\"net/rpc\"\n\t\"os\"\n\t\"strconv\"\n)\n\nfunc main() {\n"
                    "\tfmt.Println(\"starting\")\n\n\tport1, _ := strconv.Atoi(os.Args[2])\n"
                    "\tport2, _ := strconv.Atoi(os.Args[3])\n"
                    "\tport3, _ := strconv.Atoi(os.Args[4])\n\n\traftServer := &Raft{Port: port1}\n"
                    "\tgo startHttpServer(port1, raftServer)\n\n\traftServer.Start(map[int]*rpc.Client{port2: nil, port3: nil})\n\n"
                    "\tselect {}\n}\n",
         "raft.go": "package main\n\nimport (\n\t\"fmt\"\n\t\"net/rpc\"\n)\n\ntype Raft struct{ Port int }\n\n"
                    "func (r *Raft) Vote(term int, granted *bool) error {\n\t*granted = term > 0\n\treturn nil\n}\n\n"
                    "func (r *Raft) Start(peers map[int]*rpc.Client) {\n\tfor port := range peers {\n"
                    "\t\tgo func(port int) {\n\t\t\t_, err := rpc.DialHTTP(\"tcp\", fmt.Sprintf(\"localhost:%d\", port))\n"
                    "\t\t\tfmt.Println(port, err)\n\t\t}(port)\n\t}\n}\n",
         "server.go": "package main\n\nimport (\n\t\"log\"\n\t\"net/http\"\n\t\"net/rpc\"\n\t\"strconv\"\n)\n\n"
                      "func startHttpServer(port int, raft *Raft) {\n\trpc.Register(raft)\n\trpc.HandleHTTP()\n\n"
                      "\terr := http.ListenAndServe(\":\"+strconv.Itoa(port), nil)\n\n\tif err != nil {\n"
                      "\t\tlog.Println(err.Error())\n\t}\n}\n"},
        build=["go", "build", "-o", "votes", "."], second=True)
# A player's files over HTTP, on any port when its own is taken.
untuned("Java, HttpServer, else a port that is free", "java -cp out media.Main",
        {"src/media/Main.java": "package media;\n\npublic class Main {\n    public static void main(String[] args) {\n"
                                "        new FileServer().start(%P, \"cache\", \"\");\n    }\n}\n",
         "src/media/FileServer.java":
         "package media;\n\nimport com.sun.net.httpserver.HttpServer;\nimport java.io.File;\nimport java.io.IOException;\n"
         "import java.net.InetSocketAddress;\nimport java.util.logging.Logger;\n\npublic class FileServer {\n"
         "    private static final Logger logger = Logger.getLogger(\"media\");\n    private HttpServer server;\n\n"
         "    public void start(int port, String cacheDir, String host) {\n        new File(cacheDir).mkdirs();\n        try {\n"
         "            server = HttpServer.create(new InetSocketAddress(port), 0);\n        } catch (IOException e) {\n"
         "            logger.warning(\"Port \" + port + \" is taken (\" + e.getMessage() + \"), taking a free one\");\n"
         "            try {\n                server = HttpServer.create(new InetSocketAddress(0), 0);\n"
         "            } catch (IOException again) {\n                logger.severe(again.getMessage());\n                return;\n"
         "            }\n        }\n        server.start();\n"
         "        logger.info(\"Files at port \" + server.getAddress().getPort());\n    }\n}\n"},
        build=["javac", "-d", "out", "src/media/Main.java", "src/media/FileServer.java"])
# A list of students: a menu asks whether to serve it.
untuned("Java, HttpServer behind a menu", ["sh", "-c", "echo 2 | java Main.java"],
        {"Main.java": "import com.sun.net.httpserver.HttpServer;\nimport java.io.IOException;\nimport java.net.InetSocketAddress;\n"
                      "import java.util.Scanner;\n\npublic class Main {\n    public static void main(String[] args) {\n"
                      "        Scanner sc = new Scanner(System.in);\n        System.out.println(\"1. Console\");\n"
                      "        System.out.println(\"2. Web\");\n        try {\n"
                      "            if (Integer.parseInt(sc.nextLine()) == 2) {\n                runWebMode();\n            }\n"
                      "        } catch (IOException e) {\n"
                      "            System.out.println(\"Server configuration error: \" + e.getMessage());\n        } finally {\n"
                      "            sc.close();\n        }\n    }\n\n    public static void runWebMode() throws IOException {\n"
                      "        HttpServer server = HttpServer.create(new InetSocketAddress(%P), 0);\n"
                      "        server.createContext(\"/students\", exchange -> exchange.sendResponseHeaders(204, -1));\n"
                      "        server.setExecutor(null);\n"
                      "        System.out.println(\"[WEB MODE] http://localhost:%P/students\");\n        server.start();\n    }\n"
                      "}\n"})
# A taxi's exchange: its port, then the broker's address.
untuned("Java, ServerSocket, port and broker as arguments", "java -cp bin Servidor %P localhost:%D",
        {"src/Servidor.java": "import java.net.ServerSocket;\nimport java.net.Socket;\n\npublic class Servidor {\n"
                              "    public static void main(String[] args) throws Exception {\n        if (args.length < 2) {\n"
                              "            System.out.println(\"$./Servidor <Puerto_Servidor> <Broker>\");\n"
                              "            System.exit(1);\n        }\n        String puerto = args[0];\n"
                              "        String broker = args[1];\n\n"
                              "        ServerSocket skServidor = new ServerSocket(Integer.parseInt(puerto));\n"
                              "        System.out.println(\"Escucho el puerto \" + puerto);\n"
                              "        new Consumer(broker).start();\n\n"
                              "        for (;;) {\n            Socket cliente = skServidor.accept();\n"
                              "            cliente.close();\n"
                              "        }\n    }\n}\n",
         "src/Consumer.java": "class Consumer extends Thread {\n    private final String broker;\n\n    Consumer(String broker) {\n"
                              "        this.broker = broker;\n        setDaemon(true);\n    }\n\n    @Override\n"
                              "    public void run() {\n"
                              "        System.out.println(\"reading from \" + broker);\n    }\n}\n"},
        build=["javac", "-d", "bin", "src/Servidor.java", "src/Consumer.java"], second=True)
# A collector of advertisements, which shows them by a socket of its own and goes on without.
untuned("Java, ServerSocket in a thread, port in app.properties", "java -cp target/classes grabber.Grabber",
        {"src/main/java/grabber/Grabber.java":
         "package grabber;\n\nimport java.net.ServerSocket;\nimport java.net.Socket;\nimport java.util.Properties;\n\n"
         "public class Grabber {\n    private final Properties cfg = new Properties();\n\n"
         "    public void cfg() throws Exception {\n"
         "        try (var in = Grabber.class.getClassLoader().getResourceAsStream(\"app.properties\")) {\n"
         "            cfg.load(in);\n        }\n    }\n\n    public void web() {\n        new Thread(() -> {\n"
         "            try (ServerSocket server = new ServerSocket(Integer.parseInt(cfg.getProperty(\"port\")))) {\n"
         "                while (!server.isClosed()) {\n                    try (Socket socket = server.accept()) {\n"
         "                        socket.getOutputStream().write(\"HTTP/1.1 200 OK\\r\\n\\r\\n\".getBytes());\n"
         "                    }\n                }\n            } catch (Exception e) {\n                e.printStackTrace();\n"
         "            }\n        }).start();\n    }\n\n    public static void main(String[] args) throws Exception {\n"
         "        Grabber grabber = new Grabber();\n        grabber.cfg();\n        grabber.web();\n        while (true) {\n"
         "            Thread.sleep(Integer.parseInt(grabber.cfg.getProperty(\"time\")) * 1000L);\n        }\n    }\n}\n",
         "src/main/resources/app.properties": "port=%P\ntime=60\nurl=jdbc:postgresql://localhost:%D/grabber\nusername=postgres\n"},
        build=["sh", "-c", "javac -d target/classes src/main/java/grabber/*.java && cp src/main/resources/* target/classes"],
        second=True)
# A Procfile of PHP, with eight workers.
untuned("Procfile, PHP_CLI_SERVER_WORKERS=8 php -S", "foreman start web",
        {"Procfile": "web: PHP_CLI_SERVER_WORKERS=8 php -S 0.0.0.0:$PORT -t public server.php\n"
                     "release: chmod -R 775 storage && php artisan migrate --force\n",
         "server.php": "<?php\nif (is_file(__DIR__ . '/public' . parse_url($_SERVER['REQUEST_URI'], PHP_URL_PATH))) {\n"
                       "    return false;\n}\nrequire __DIR__ . '/public/index.php';\n",
         "public/index.php": "<?php\necho 'ok';\n"}, port=5000)
# A lesson about loops of events, without a look at what comes back.
untuned("PHP, stream_socket_server in a loop of one's own", "php 04-server.php",
        {"04-server.php": "<?php\n\nrequire __DIR__.'/99-event-loop.php';\n\n"
                          "$server = stream_socket_server('tcp://0.0.0.0:%P');\n\n$loop = new EventLoop();\n\n"
                          "$loop->onReadable($server, function ($server) {\n    $conn = stream_socket_accept($server, 0);\n"
                          "    fwrite($conn, fgets($conn));\n    fclose($conn);\n});\n\n$loop->run();\n",
         "99-event-loop.php": "<?php\n\nclass EventLoop\n{\n    private array $streams = [];\n    private array $calls = [];\n\n"
                              "    public function onReadable($stream, callable $call): void\n    {\n"
                              "        $this->streams[(int) $stream] = $stream;\n        $this->calls[(int) $stream] = $call;\n"
                              "    }\n\n"
                              "    public function run(): void\n    {\n        while ($this->streams) {\n"
                              "            $read = $this->streams;\n            $write = $except = null;\n"
                              "            stream_select($read, $write, $except, null);\n            foreach ($read as $stream) {\n"
                              "                ($this->calls[(int) $stream])($stream);\n            }\n        }\n    }\n}\n"})
# An API's start: PHP in the background, a proxy before it.
untuned("php -S in the background, then caddy run", "bash start.sh",
        {"start.sh": "#!/bin/bash\nset -e\n\necho \"=== Startup ===\"\nmkdir -p storage/logs\n\n"
                     "php -S 0.0.0.0:%P -t public public/index.php &\n\nsleep 2\n\necho \"=== Starting Caddy ===\"\n"
                     "exec caddy run --config Caddyfile --adapter caddyfile\n",
         "Caddyfile": "{\n\tadmin off\n\tauto_https off\n}\n\n:8021 {\n\treverse_proxy localhost:%P\n}\n",
         "public/index.php": "<?php\necho 'ok';\n"})
# A page and its server in Ruby, built and served by one script.
untuned("rackup -p in a script, after a build", "bash bin/start",
        {"bin/start": "#!/bin/bash\nnpm run build\nAPP_ENV=production bundle exec rackup -p %P --host 0.0.0.0\n",
         "package.json": '{"name": "page", "private": true, "scripts": {"build": "esbuild src/main.js '
                         '--outfile=public/main.js"}}\n',
         "src/main.js": "document.title = 'on';\n", "Gemfile": "gem 'rack'\ngem 'sinatra'\ngem 'webrick'\n",
         "config.ru": "require './app'\nrun App\n",
         "app.rb": "require 'sinatra/base'\n\nclass App < Sinatra::Base\n  get '/' do\n    'ok'\n  end\nend\n"})
# An exercise's server, for one guest.
untuned("TCPServer.new in initialize", "ruby lib/server.rb",
        {"lib/server.rb": "require 'socket'\n\nclass Server\n  attr_reader :client\n\n  def initialize\n"
                          "    @tcp_server = TCPServer.new(%P)\n    @client = @tcp_server.accept\n  end\nend\n\n"
                          "if __FILE__ == $PROGRAM_NAME\n  server = Server.new\nend\n"})
# A language server in Ruby, for an editor on the same machine.
learned("TCPServer, LSP_PORT", "ruby -Ilib exe/tongue",
        {"exe/tongue": "#!/usr/bin/env ruby\nrequire 'tongue'\n\nTongue::IO.new\n",
         "lib/tongue.rb": "require 'logger'\n\nmodule Tongue\n  def self.logger\n    @logger ||= Logger.new($stderr)\n  end\nend\n\n"
                          "require 'tongue/io'\n",
         "lib/tongue/io.rb": "require 'socket'\n\nmodule Tongue\n  class IO\n    attr_accessor :in, :out\n\n    def initialize\n"
                             "      configure_io\n      while (line = self.in.gets)\n        out.puts line\n      end\n    end\n\n"
                             "    private\n\n    def configure_io\n      if ENV['LSP_PORT']\n"
                             "        @tcp_server = TCPServer.new(ENV['LSP_PORT'].to_i)\n"
                             "        Tongue.logger.info \"waiting for the editor\"\n"
                             "        self.in = self.out = @tcp_server.accept\n      else\n        self.in = $stdin\n"
                             "        self.out = $stdout\n      end\n    end\n  end\nend\n"},
        environment={"LSP_PORT": "%P"})
# A database's second instance, which copies the first.
untuned("Redis, --replicaof", "redis-server --port %P --replicaof 127.0.0.1 %D", second=True)
# A Procfile of two: sockets for all, and the page by Rack without any file.
untuned("Procfile, ruby server.rb and rackup -b", "foreman start",
        {"Procfile": "server: ruby server.rb \"*\" %P\n"
                     "client: rackup -p 8022 -b \"use Rack::Static, :index => 'index.html'; run Rack::File.new('.')\"\n",
         "index.html": "<!doctype html><script>new WebSocket('ws://localhost:%P')</script>\n",
         "server.rb": "require 'socket'\n\nhost, port = ARGV\nport = (port || 10081).to_i\n"
                      "server = TCPServer.new(host == '*' ? '0.0.0.0' : host, port)\nputs \"server is running at #{port}\"\n\n"
                      "loop do\n  Thread.start(server.accept) do |client|\n    client.gets\n    client.close\n  end\nend\n"})
# A gate to a language model, by cargo and with two arguments.
untuned("cargo run -- --port --dest", "cargo run --quiet -- --port %P --dest http://localhost:%D",
        {"Cargo.toml": "[package]\nname = \"gate\"\nversion = \"0.1.0\"\nedition = \"2021\"\n", ".env": "RUST_LOG=info\n",
         "src/main.rs": "mod cli;\nmod server;\n\nfn main() -> std::io::Result<()> {\n    let args = cli::Args::parse();\n"
                        "    println!(\"forwarding to {}\", args.dest);\n    server::serve(args.port)\n}\n",
         "src/cli.rs": "pub struct Args {\n    pub port: u16,\n    pub dest: String,\n}\n\nimpl Args {\n"
                       "    pub fn parse() -> Args {\n"
                       "        let mut args = Args { port: 3000, dest: \"https://api.example.test\".into() };\n"
                       "        let mut words = std::env::args().skip(1);\n        while let Some(word) = words.next() {\n"
                       "            let value = words.next().expect(\"a value\");\n            match word.as_str() {\n"
                       "                \"--port\" => args.port = value.parse().expect(\"a port\"),\n"
                       "                \"--dest\" => args.dest = value,\n                _ => panic!(\"unknown {word}\"),\n"
                       "            }\n        }\n        args\n    }\n}\n",
         "src/server.rs": "use std::io::Write;\nuse std::net::{SocketAddr, TcpListener};\n\n"
                          "pub fn serve(port: u16) -> std::io::Result<()> {\n"
                          "    let addr = SocketAddr::from(([0, 0, 0, 0], port));\n    let listener = TcpListener::bind(addr)?;\n"
                          "    println!(\"listening on {addr}\");\n    for stream in listener.incoming() {\n"
                          "        stream?.write_all(b\"HTTP/1.1 204 No Content\\r\\n\\r\\n\")?;\n    }\n    Ok(())\n"
                          "}\n"}, second=True)
# Drawn at random from public projects a third time, by other searches.
# A mock of a login elsewhere, for a page.
untuned("node, DEEZER_MOCK_SERVER_PORT in .env", "node mock/server.js",
        {"mock/server.js": "const http = require('http');\nconst dotenv = require('dotenv');\n\n"
                           "dotenv.config({ path: './.env' });\n\nconst hostname = '127.0.0.1';\n"
                           "const port = process.env.DEEZER_MOCK_SERVER_PORT;\n\n"
                           "const server = http.createServer((request, response) => {\n"
                           "  response.writeHead(301, { Location: "
                           "`${process.env.REACT_APP_DEEZER_REDIRECT_URL}#access_token=x` });\n  response.end();\n});\n\n"
                           "server.listen(port, hostname, () => {\n  console.log(`Mock at http://${hostname}:${port}/`);\n});\n",
         ".env": "REACT_APP_DEEZER_REDIRECT_URL=http://localhost:%D/callback\nDEEZER_MOCK_SERVER_PORT=%P\n"}, second=True)
# A film's preview pictures: settings that may lack the port.
untuned("node, Config.port || a default", "node app.js",
        {"app.js": "const Fs = require('fs');\nconst Http = require('http');\nconst Path = require('path');\n\nlet Config;\n"
                   "try {\n    Config = JSON.parse(Fs.readFileSync(Path.join(__dirname, 'config.json')));\n"
                   "    createServer();\n} catch (ex) {\n    console.error(ex.message);\n    process.exit(1);\n}\n\n"
                   "function createServer() {\n    const Hostname = Config.host || 'localhost';\n"
                   "    const Port = Config.port || %P;\n"
                   "    const server = Http.createServer((request, response) => response.end('{}'));\n\n"
                   "    server.listen(Port, Hostname, () => {\n"
                   "        console.log(`Server running at http://${Hostname}:${Port} (Ctrl+C to exit)`);\n    });\n\n"
                   "    process.on('SIGINT', () => process.exit(0));\n}\n",
         "config.json": '{\n  "host": "127.0.0.1",\n  "database": "var/library.db",\n  "logLevel": "info",\n'
                        '  "autoOpen": false\n}\n'})
# A service for logins, which says its error and ends as if nothing were.
untuned("Fastify, startAuth() with the error caught", "npm run dev",
        {"package.json": '{"name": "auth", "private": true, "scripts": {"dev": "ts-node-dev --transpile-only src/auth.ts"}}\n',
         "tsconfig.json": '{"compilerOptions": {"module": "commonjs", "target": "es2022", "esModuleInterop": true, '
                          '"skipLibCheck": true, "types": ["node"]}}\n',
         "src/auth.ts": "import Fastify, { FastifyServerOptions } from 'fastify';\n"
                        "import { healthRoute } from './routes/health';\n\n"
                        "export function buildAuth(options?: FastifyServerOptions) {\n"
                        "  const fastify = Fastify({ logger: false, disableRequestLogging: true, ...options });\n"
                        "  fastify.register(healthRoute);\n  return fastify;\n}\n\nasync function startAuth() {\n"
                        "  const fastify = buildAuth();\n\n  try {\n    await fastify.listen({ port: %P });\n"
                        "  } catch (e: any) {\n    console.error(e);\n  }\n}\n\nstartAuth();\n",
         "src/routes/health.ts": "import type { FastifyInstance } from 'fastify';\n\n"
                                 "export async function healthRoute(fastify: FastifyInstance) {\n"
                                 "  fastify.get('/health', async () => ({ status: 'ok' }));\n}\n"})
# Users and their groups, with settings that have a schema.
untuned('Express, config.get("port") of convict', "npm run dev",
        {"package.json": '{"name": "groups", "private": true, "scripts": {"dev": "nodemon --exec ts-node src/index.ts"}}\n',
         "tsconfig.json": '{"compilerOptions": {"module": "commonjs", "esModuleInterop": true, "skipLibCheck": true, "types": '
                          '["node"]}, "ts-node": {"transpileOnly": true}}\n',
         "src/config/index.ts": "const convict = require('convict');\n\nconst config = convict({\n"
                                "  env: { format: ['production', 'development', 'test'], default: 'development', env: "
                                "'NODE_ENV' },\n"
                                "  port: { doc: 'The port to bind.', format: 'port', default: %P, env: 'PORT', arg: 'port' },\n"
                                "  groupsPerUser: { format: 'nat', default: 20, env: 'GROUPS_PER_USER' },\n});\n\n"
                                "config.validate({ allowed: 'strict' });\n\nexport default config;\n",
         "src/index.ts": "import express, { Request, Response } from 'express';\nimport config from './config';\n"
                         "import userRoutes from './routes/userRoutes';\n\nconst bootstrap = async () => {\n"
                         "  const app = express();\n\n  app.use('/user', userRoutes);\n"
                         "  app.use((request: Request, response: Response) => {\n"
                         "    response.status(404).send('Page not found');\n  });\n\n"
                         '  app.listen(config.get("port"), (error?: Error) => {\n    if (error) throw error;\n'
                         '    console.log(`Server is running at ${config.get("port")}!`);\n  });\n}\n\nbootstrap();\n',
         "src/routes/userRoutes.ts": "import { Router } from 'express';\n\nexport default Router();\n"})
# A server of previews beside an API, with layered settings.
untuned("nconf, http:port and a backlog", "node server.js --config config/dev.json",
        {"config/dev.json": '{\n  "database": { "host": "127.0.0.1", "port": %D, "name": "previews" },\n'
                            '  "http": { "ip": "127.0.0.1", "port": %P },\n'
                            '  "tcpMessaging": { "host": "localhost", "port": 4031 }\n}\n',
         "config.js": "const nconf = require('nconf');\n\nnconf.argv().env();\nif (nconf.get('config')) {\n"
                      "  nconf.file({ file: nconf.get('config') });\n}\n"
                      "nconf.defaults({ http: { ip: '127.0.0.1', port: 9000 } });\n\nmodule.exports = nconf;\n",
         "server.js": "const http = require('http');\nconst config = require('./config');\n\n"
                      "function waitForConnection (callback) {\n"
                      "  console.log('database ' + config.get('database:host') + ':' + config.get('database:port'));\n"
                      "  setTimeout(callback, 200);\n}\n\n"
                      "const server = http.createServer((request, response) => response.end('ok'));\n\n"
                      "waitForConnection(function () {\n  const backlog = 512;\n"
                      "  server.listen(config.get('http:port'), config.get('http:ip'), backlog, function () {\n"
                      "    const address = server.address();\n"
                      "    console.log('Preview server listening on http://' + address.address + ':' + address.port);\n  });\n"
                      "});\n"}, second=True)
# A grader in a repository of many: its .env lies three folders above.
untuned("zod, PORT of the root's .env", ["sh", "-c", "cd apps/api && exec npm run dev"],
        {"package.json": '{"name": "grader", "private": true, "workspaces": ["apps/*"]}\n', ".env": "PORT=%P\nWEB_PORT=5174\n",
         "apps/api/package.json": '{"name": "api", "type": "module", "scripts": {"dev": "tsx src/index.ts"}}\n',
         "apps/api/src/index.ts": "import express from 'express';\nimport { z } from 'zod';\nimport dotenv from 'dotenv';\n"
                                  "import { dirname, join } from 'node:path';\nimport { fileURLToPath } from 'node:url';\n"
                                  "import evalRouter from './routes/eval.js';\n\ndotenv.config({\n"
                                  "  path: join(dirname(fileURLToPath(import.meta.url)), '../../../.env'),\n});\n\n"
                                  "export const app = express();\napp.use('/eval', evalRouter);\n\n"
                                  "const envSchema = z.object({\n  PORT: z.coerce.number().default(3000),\n});\n\n"
                                  "const { PORT } = envSchema.parse(process.env);\n\n"
                                  "const __filename = fileURLToPath(import.meta.url);\nif (process.argv[1] === __filename) {\n"
                                  "  app.listen(PORT, (error) => {\n    if (error) throw error;\n"
                                  "    console.log(`API listening on port ${PORT}`);\n  });\n}\n\nexport default app;\n",
         "apps/api/src/routes/eval.ts": "import { Router } from 'express';\n\nexport default Router();\n"})
# A gateway that insists on knowing each service behind it.
untuned("zod, defaults beside *_SERVICE_URL", "npm run dev",
        {"package.json": '{"name": "api-gateway", "private": true, "scripts": {"dev": "tsx watch src/server.ts"}}\n',
         "src/config/env.ts": "import { z } from 'zod';\n\nconst envSchema = z.object({\n"
                              "  NODE_ENV: z.enum(['development', 'staging', 'production', 'test']).default('development'),\n"
                              "  PORT: z.coerce.number().default(%P),\n"
                              "  AUTH_SERVICE_URL: z.string().url().default('http://localhost:%D'),\n"
                              "  VEHICLE_SERVICE_URL: z.string().url().default('http://localhost:3102'),\n"
                              "  ALLOWED_ORIGINS: z.string().default('http://localhost:3105'),\n"
                              "  PROXY_TIMEOUT_MS: z.coerce.number().default(30000),\n});\n\n"
                              "export const env = envSchema.parse(process.env);\n",
         "src/server.ts": "import { createServer } from 'node:http';\nimport { env } from './config/env';\n\n"
                          "const server = createServer((request, response) => {\n"
                          "  const upstream = request.url?.startsWith('/auth') ? env.AUTH_SERVICE_URL : "
                          "env.VEHICLE_SERVICE_URL;\n  response.end(upstream);\n});\n\nserver.listen(env.PORT, () => {\n"
                          "  console.log(`API gateway on port ${env.PORT} [${env.NODE_ENV}]`);\n});\n"}, second=True)
# A part of a page whose scripts are said to come from elsewhere.
untuned("webpack serve, publicPath on another port", "npm start",
        {"package.json": '{"name": "tasks", "private": true, "scripts": {"start": "webpack serve"}}\n',
         "webpack.config.js": "const HtmlWebpackPlugin = require('html-webpack-plugin');\n"
                              "const { ModuleFederationPlugin } = require('webpack').container;\n\nmodule.exports = {\n"
                              "  entry: './src/index.js',\n  mode: process.env.NODE_ENV || 'development',\n"
                              "  devServer: { port: %P },\n  output: { publicPath: 'http://localhost:%D/' },\n\n  plugins: [\n"
                              "    new ModuleFederationPlugin({\n      name: 'tasks',\n      filename: 'remoteEntry.js',\n"
                              "      exposes: { './Tasks': './src/Tasks' },\n    }),\n"
                              "    new HtmlWebpackPlugin({ template: './public/index.html' }),\n  ],\n};\n",
         "public/index.html": "<!doctype html><div id=root></div>\n", "src/index.js": "import('./Tasks');\n",
         "src/Tasks.js": "document.title = 'tasks';\n"}, second=True)
# Pages whose bundler takes host and port from the environment, or from the settings' first lines.
untuned("webpack serve, devServer: { port, host }", "npm run dev",
        {"package.json": '{"name": "slides", "private": true, "scripts": {"dev": "webpack serve --mode development"}}\n',
         "webpack.config.js": "const webpack = require('webpack');\nconst host = process.env.HOST || \"127.0.0.1\";\n"
                              'const port = process.env.PORT || "%P";\n\nmodule.exports = {\n  devServer: { port, host },\n'
                              "  entry: './entry.js',\n  output: {\n    filename: './bundle.js'\n  },\n  plugins: [\n"
                              '    new webpack.ProvidePlugin({ path: "path" })\n  ],\n  watch: true\n}\n',
         "entry.js": "document.title = 'slides';\n", "index.html": "<!doctype html><script src=bundle.js></script>\n"})
# Sound into lights: a page, and two sockets with ports of their own.
learned("node, process.argv[2] || 80 beside two of ws", "node server.js %P",
        {"server.js": "const http = require('http');\nconst fs = require('fs');\nconst WebSocket = require('ws');\n"
                      "const port = process.argv[2] || 80;\n\nfunction init() {\n\tinitServer();\n\tinitAudioInSocket();\n"
                      "\tinitVisualOutSocket();\n\tloadSettings();\n}\n\nfunction initServer() {\n"
                      "\thttp.createServer(function (request, response) {\n\t\tresponse.end('<!doctype html>');\n"
                      "\t}).listen(port);\n}\n\nfunction initAudioInSocket() {\n"
                      "\tconst audioIn = new WebSocket.Server({ port: 4032 });\n"
                      "\taudioIn.on('connection', (ws) => ws.send('something'));\n}\n\nvar visualListeners = [];\n"
                      "function initVisualOutSocket() {\n\tvar visualsOut = new WebSocket.Server({ port: 4033 });\n"
                      "\tvisualsOut.on('connection', (ws) => visualListeners.push(ws));\n}\n\nfunction loadSettings() {\n"
                      '\tfs.readFile("settings/main.json", (error, data) => console.log(JSON.parse(data)));\n}\n\ninit();\n',
         "settings/main.json": '{"pattern": "solid"}\n'})
# A server for a page on a phone: the next port, when this one is in use.
untuned("node, indexOf('--port'), then port + 1", "node server.js --port %P",
        {"server.js": "const http = require('http');\n\nconst DEFAULT_PORT = 8080;\n\nfunction log(kind, message) {\n"
                      "  console.log(`[${kind}] ${message}`);\n}\n\nfunction startServer(port) {\n"
                      "  const server = http.createServer((request, response) => {\n"
                      "    response.setHeader('Access-Control-Allow-Origin', '*');\n    response.end('{}');\n  });\n\n"
                      "  server.listen(port, '0.0.0.0', () => {\n"
                      "    log('ok', `Health Status: http://localhost:${port}/api/status`);\n  });\n\n"
                      "  server.on('error', (err) => {\n    if (err.code === 'EADDRINUSE') {\n"
                      "      log('error', `Port ${port} is currently in use. Attempting next port ${port + 1}...`);\n"
                      "      startServer(port + 1);\n    } else {\n      console.error('Server error:', err);\n    }\n  });\n"
                      "}\n\nlet chosenPort = DEFAULT_PORT;\nconst portArgIdx = process.argv.indexOf('--port');\n"
                      "if (portArgIdx !== -1 && process.argv[portArgIdx + 1]) {\n"
                      "  chosenPort = parseInt(process.argv[portArgIdx + 1], 10) || DEFAULT_PORT;\n}\n\n"
                      "startServer(chosenPort);\n"})
# A proxy that asks the command line, the environment and its settings, in this order.
untuned("node, --port, PORT or zen-config.json", "node zen-proxy.js",
        {"zen-proxy.js": "const fs = require('fs');\nconst http = require('http');\nconst path = require('path');\n\n"
                         "const APP_DIR = path.dirname(process.pkg ? process.execPath : __filename);\n"
                         "const CONFIG_FILE = path.join(APP_DIR, 'zen-config.json');\n\nfunction loadConfig() {\n  try {\n"
                         "    if (fs.existsSync(CONFIG_FILE)) return JSON.parse(fs.readFileSync(CONFIG_FILE, 'utf8'));\n"
                         "  } catch {}\n  return {};\n}\n\nconst userConfig = loadConfig();\nlet PORT = (() => {\n"
                         "  const idx = process.argv.indexOf('--port');\n"
                         "  if (idx !== -1 && process.argv[idx + 1]) return parseInt(process.argv[idx + 1], 10);\n"
                         "  if (process.env.PORT) return parseInt(process.env.PORT, 10);\n"
                         "  if (userConfig.port) return parseInt(userConfig.port, 10);\n  return 8080;\n})();\n\n"
                         "const server = http.createServer((request, response) => response.end(userConfig.upstream));\n"
                         "server.listen(PORT, '127.0.0.1', () => console.log(`proxy on http://127.0.0.1:${PORT}`));\n",
         "zen-config.json": '{\n  "upstream": "https://zen.example.test/v1",\n  "port": %P,\n  "model": "small"\n}\n'})
# A board for measurements, whose first lines name its neighbours' ports.
untuned("Express, includes('--port') or a number", "node src/dashboard.js",
        {"package.json": '{"name": "optimizer", "type": "module"}\n',
         "src/dashboard.js": "/**\n * Optimizer - dashboard\n *\n * Port: %P (to avoid conflict with the memory system on %D)\n"
                             " */\n\nimport express from 'express';\nimport { join, dirname } from 'path';\n"
                             "import { fileURLToPath } from 'url';\nimport { getOptimizer } from './index.js';\n\n"
                             "const __dirname = dirname(fileURLToPath(import.meta.url));\n\nconst app = express();\n"
                             "const port = process.argv.includes('--port') ?\n"
                             "  parseInt(process.argv[process.argv.indexOf('--port') + 1]) : %P;\n\n"
                             "app.use(express.json({ limit: '10mb' }));\napp.use(express.static(join(__dirname, '../web')));\n"
                             "\napp.get('/api/health', (request, response) => {\n"
                             "  response.json({ status: 'ok', runs: getOptimizer().runs });\n});\n\n"
                             "app.listen(port, (error) => {\n  if (error) throw error;\n"
                             "  console.log(`Dashboard running at http://localhost:${port}`);\n});\n",
         "src/index.js": "export const getOptimizer = () => ({ runs: 0 });\n"}, second=True)
# A network's leases: an API in Deno, beside a frontend.
untuned("Deno.serve({ port: config.port }), loadConfig()", ["sh", "-c", "cd backend && exec deno task dev"],
        {"backend/deno.json": '{\n  "tasks": {\n    "dev": "deno run --allow-net --allow-env --allow-read --watch main.ts"\n'
                              "  }\n}\n",
         "backend/config.ts": "export interface Config {\n  port: number;\n  endpoints: { name: string; url: string }[];\n}\n\n"
                              "export function loadConfig(): Config {\n  return {\n"
                              '    port: parseInt(Deno.env.get("PORT") || "%P"),\n'
                              '    endpoints: [{ name: "lab", url: Deno.env.get("KEA_URL") || "https://kea.example.test" }],\n'
                              "  };\n}\n",
         "backend/main.ts": 'import { loadConfig } from "./config.ts";\n\nconst config = loadConfig();\n\n'
                            "console.log(`Port: ${config.port}`);\n"
                            "config.endpoints.forEach((e) => console.log(`  - ${e.name}: ${e.url}`));\n\n"
                            "async function handler(request: Request): Promise<Response> {\n"
                            '  return new Response("see /api/health");\n}\n\nDeno.serve({ port: config.port }, handler);\n'
                            "console.log(`Server running on http://localhost:${config.port}`);\n"})
# A page and its API by one word of the shell.
untuned("npm run dev:server & npm run dev:client", "npm run dev",
        {"package.json": '{"name": "voice", "private": true, "type": "module", "scripts": {"dev": "npm run dev:server & npm '
                         'run dev:client", "dev:client": "vite --port=3022 --host=0.0.0.0", "dev:server": "tsx watch '
                         'server/index.ts"}}\n',
         "vite.config.ts": "import { defineConfig } from 'vite';\n\nexport default defineConfig({\n  cacheDir: '.vite',\n"
                           "  server: { proxy: { '/api': 'http://localhost:%P' } },\n});\n",
         "index.html": "<!doctype html><title>voice</title>\n",
         "server/index.ts": "import express from 'express';\nimport { createServer } from 'http';\n"
                            "import { WebSocketServer } from 'ws';\n\nconst app = express();\n"
                            "const server = createServer(app);\nnew WebSocketServer({ server, path: '/live' });\n\n"
                            "const PORT = process.env.PORT || %P;\nserver.listen(PORT, () => {\n"
                            "  console.log(`[server] http://localhost:${PORT}`);\n});\n"})
# A daemon's twin for trying things: a script with words for all of it.
learned('bash, bun --watch src/index.ts serve "${SERVE_ARGS[@]}"', "bash scripts/serve-sandbox.sh",
        {"package.json": '{"name": "agents", "type": "module", "scripts": {"sandbox": "scripts/serve-sandbox.sh"}}\n',
         "scripts/serve-sandbox.sh": "#!/usr/bin/env bash\n# Runs an isolated `serve` alongside the live daemon on %D.\n"
                                     'set -euo pipefail\n\nSCRIPT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"\n'
                                     'ROOT="$(cd "$SCRIPT_DIR/.." && pwd)"\n\nPORT=%P\nAGENT_DIR=""\nPASSTHROUGH=()\n\n'
                                     'while [[ $# -gt 0 ]]; do\n  case "$1" in\n    -p|--port)       PORT="$2"; shift 2 ;;\n'
                                     '    -C|--dir)        AGENT_DIR="$2"; shift 2 ;;\n'
                                     '    --)              shift; PASSTHROUGH=("$@"); break ;;\n'
                                     '    *)               echo "Unknown option: $1" >&2; exit 1 ;;\n  esac\ndone\n\n'
                                     'AGENT_DIR="${AGENT_DIR:-$ROOT/var/$PORT/agents}"\nmkdir -p "$AGENT_DIR"\n'
                                     'echo "sandbox serve:"\necho "  port        $PORT"\n\n'
                                     'SERVE_ARGS=(-p "$PORT" -C "$AGENT_DIR")\n'
                                     'SERVE_ARGS+=("${PASSTHROUGH[@]+"${PASSTHROUGH[@]}"}")\n\ncd "$ROOT"\n'
                                     'exec bun --watch src/index.ts serve "${SERVE_ARGS[@]}"\n',
         "src/index.ts": "import { Command } from 'commander';\n\nconst program = new Command('agents');\nprogram\n"
                         "  .command('serve')\n  .option('-p, --port <port>', 'port to listen on', '%D')\n"
                         "  .option('-C, --dir <dir>', 'directory of agents', '.')\n  .action((options) => {\n"
                         "    const server = Bun.serve({ port: Number(options.port), hostname: '127.0.0.1', fetch: () => new "
                         "Response('ok') });\n    console.log(`serving ${options.dir} on ${server.url}`);\n  });\n"
                         "program.parse();\n"}, second=True)
# A course's partners, served by what nodemon.json says.
untuned("nodemon.json, node --env-file=.env server.js", "npm run dev",
        {"package.json": '{"name": "partners", "type": "module", "scripts": {"dev": "nodemon", "start": "node server.js"}}\n',
         "nodemon.json": '{\n    "ext": "js css ejs env",\n    "exec": "node --env-file=.env server.js",\n    "ignore": [\n'
                         '        ".git",\n        "node_modules"\n    ]\n}\n',
         ".env": "NODE_ENV=development\nPORT=%P\nDB_URL=postgres://partners:x@db.example.test/partners\n"
                 "ENABLE_SQL_LOGGING=true\n",
         "server.js": "import express from 'express';\nimport { testConnection } from './src/models/db.js';\n\n"
                      "const NODE_ENV = process.env.NODE_ENV?.toLowerCase() || 'production';\n"
                      "const PORT = process.env.PORT || 3000;\n\nconst app = express();\napp.use(express.static('public'));\n\n"
                      "app.listen(PORT, async () => {\n    try {\n        await testConnection();\n"
                      "        console.log(`Server is running at http://127.0.0.1:${PORT}`);\n"
                      "        console.log(`Environment: ${NODE_ENV}`);\n    } catch (error) {\n"
                      "        console.error('Error connecting to the database:', error);\n    }\n});\n",
         "src/models/db.js": "const testConnection = async () => {\n    console.log('Asking', process.env.DB_URL);\n};\n\n"
                             "export { testConnection };\n"})
# An API of few lines, whose settings are a library's.
untuned("Koa, config.get('port') of ./lib/config", "node app.js",
        {"app.js": "var Koa = require('koa')\n  , config = require('./lib/config');\n\nvar app = new Koa();\n\n"
                   "app.listen(config.get('port'), function() {\n"
                   "  console.log('API server listening on port ' + config.get('port'));\n});\n",
         "lib/config.js": "var nconf = require('nconf')\n  , path = require('path');\n\n"
                          "nconf.argv().env().file({ file: path.join(__dirname, '..', 'config.json') });\n\n"
                          "module.exports = nconf;\n",
         "config.json": '{\n  "port": %P,\n  "mongoose": {\n    "uri": "mongodb://localhost/api"\n  }\n}\n'})
# A game that is served while its bundler watches, and only then.
untuned("rollup -c -w, serve() behind an if", "npm run watch",
        {"package.json": '{"name": "game", "private": true, "type": "module", "scripts": {"watch": "rollup -c -w", "build": '
                         '"rollup -c"}}\n',
         "rollup.config.js": "import serve from 'rollup-plugin-serve';\n\nconst plugins = [];\n\nlet target = 'public';\n\n"
                             "if (process.argv.includes('-w')) {\n    plugins.push(serve({ contentBase: target, port: %P }));\n"
                             "} else {\n    target = 'dist';\n}\n\nexport default {\n    input: 'src/game.js',\n"
                             "    output: { file: target + '/js/game.js', format: 'iife' },\n    plugins,\n};\n",
         "public/index.html": "<!doctype html><script src=js/game.js></script>\n", "src/game.js": "document.title = 'game';\n"})
# A page's shell, which loads its parts from other servers; the .env of all lies above.
learned('Vite, envDir: ".." and VITE_SHELL_PORT', ["sh", "-c", "cd shell && exec npm run dev"],
        {".env": "VITE_SHELL_PORT=%P\nVITE_MFE_POLICIES=http://localhost:%D/assets/remoteEntry.js\n",
         "shell/package.json": '{"name": "shell", "private": true, "type": "module", "scripts": {"dev": "vite"}}\n',
         "shell/vite.config.ts": 'import { defineConfig, loadEnv } from "vite";\n\n'
                                 'export default defineConfig(({ mode }) => {\n  const env = loadEnv(mode, "..", "");\n'
                                 '  const remote = (name: string) => env[name];\n  return {\n    cacheDir: ".vite",\n'
                                 '    define: { __REMOTES__: { policies: remote("VITE_MFE_POLICIES") } },\n    envDir: "..",\n'
                                 '    server: { port: Number(env.VITE_SHELL_PORT || 3000), host: "0.0.0.0" },\n'
                                 "    preview: { port: Number(env.VITE_SHELL_PORT || 3000) },\n"
                                 '    build: { target: "esnext" }\n  };\n});\n',
         "shell/index.html": "<!doctype html><div id=root></div>\n"}, second=True)
# A page of numbers in Nuxt, with its port in its settings.
untuned("Nuxt, devServer: { port }", "npm run dev",
        {"package.json": '{"name": "numbers", "private": true, "type": "module", "scripts": {"dev": "nuxt dev"}}\n',
         "nuxt.config.ts": "// https://nuxt.com/docs/api/configuration/nuxt-config\nimport process from 'node:process'\n\n"
                           "export default defineNuxtConfig({\n  compatibilityDate: '2025-07-15',\n"
                           "  devtools: { enabled: false },\n  telemetry: false,\n  devServer: { port: %P },\n  vite: {\n"
                           "    cacheDir: '.vite',\n    server: {\n      allowedHosts: ['next.example.test'],\n    },\n  },\n"
                           "  runtimeConfig: {\n    databaseUrl: process.env.DATABASE_URL,\n  },\n})\n",
         "app/app.vue": "<template>\n  <main>Numbers</main>\n</template>\n"})
# A kiosk's server, with sockets when it is told so.
untuned("run.py, Config.PORT, use_reloader", py("run.py"),
        {"run.py": "import os\nimport sys\n\nsys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))\n\n"
                   "from app import create_app\nfrom app.config import Config\n\n\ndef main():\n    app = create_app()\n\n"
                   "    if app.config.get('REMOTE_ENABLED'):\n        socketio = app.config['SOCKETIO']\n"
                   '        print(f"Starting server with SocketIO on port {Config.PORT}...")\n'
                   "        socketio.run(app, host='0.0.0.0', port=Config.PORT, debug=Config.DEBUG, "
                   'allow_unsafe_werkzeug=True)\n    else:\n        print(f"Starting server on port {Config.PORT}...")\n'
                   "        app.run(host='0.0.0.0', port=Config.PORT, debug=Config.DEBUG,\n                use_reloader=True)\n"
                   "\n\nif __name__ == '__main__':\n    main()\n",
         "app/__init__.py": "from flask import Flask\n\nfrom app.config import Config\n\n\ndef create_app():\n"
                            "    app = Flask(__name__)\n    app.config.from_object(Config)\n    return app\n",
         "app/config.py": "import os\n\n\nclass Config:\n    SECRET_KEY = os.environ.get('SECRET_KEY', 'dev')\n"
                          "    PORT = int(os.environ.get('PORT', %P))\n"
                          "    DEBUG = os.environ.get('DEBUG', 'true').lower() == 'true'\n    REMOTE_ENABLED = False\n"
                          "    MPV_PORT = 4035\n"})
# A node of a store in blocks, which tells its master that it lives.
untuned("Flask, sys.argv[1] beside MASTER", py("node.py %P"),
        {"node.py": "from flask import Flask, request\nimport os, threading, time, sys, requests\n\napp = Flask(__name__)\n\n"
                    'if len(sys.argv) < 2:\n    print("Usage: python node.py <port>")\n    sys.exit(1)\n\nPORT = sys.argv[1]\n'
                    'STORAGE = f"storage/node{PORT[-1]}"\nMASTER = "http://127.0.0.1:%D"\n\n'
                    'os.makedirs(STORAGE, exist_ok=True)\nrunning = True\n\n\n@app.route("/block_store", methods=["POST"])\n'
                    'def block_store():\n    return "OK", 200 if request.get_json(force=True) else 400\n\n\ndef heartbeat():\n'
                    "    while running:\n        try:\n"
                    '            requests.post(f"{MASTER}/heartbeat", json={"port": PORT}, timeout=1)\n'
                    "        except Exception:\n            pass\n        time.sleep(1)\n    os._exit(0)\n\n\n"
                    'if __name__ == "__main__":\n    print(f"[NODE {PORT}] Running, storage={STORAGE} (block-based)")\n'
                    "    threading.Thread(target=heartbeat, daemon=True).start()\n    app.run(port=int(PORT))\n"}, second=True)
# A host for small programs: one variable's name, or the other's, from .env.
untuned("waitress, PORT or API_PORT in .env", py("bot/main.py"),
        {"bot/main.py": "import os\nfrom pathlib import Path\n\nfrom dotenv import load_dotenv\n"
                        "from flask import Flask, jsonify\nfrom waitress import serve\n\n"
                        'BASE_DIR = Path(__file__).resolve().parent\nload_dotenv(BASE_DIR / ".env")\n'
                        'DATA_DIR = Path(os.getenv("DATA_DIR", str(BASE_DIR / "data"))).resolve()\n'
                        'API_PORT = int(os.getenv("PORT", os.getenv("API_PORT", "8000")))\n'
                        'PUBLIC_BASE_URL = os.getenv("PUBLIC_BASE_URL", "http://localhost").rstrip("/")\n\n'
                        'app = Flask(__name__)\n\n\n@app.get("/health")\ndef health():\n'
                        '    return jsonify(url=PUBLIC_BASE_URL)\n\n\nif __name__ == "__main__":\n'
                        "    DATA_DIR.mkdir(parents=True, exist_ok=True)\n"
                        '    serve(app, host="0.0.0.0", port=API_PORT, threads=8)\n',
         "bot/.env": "PROJECTS_ROOT=projects\nAPI_PORT=%P\nPUBLIC_BASE_URL=https://hosting.example.test\n"
                     "PROJECT_LIMIT_PER_USER=2\n"})
# An API of prices: the first of ten ports on which a socket can be bound.
untuned("uvicorn.run on what find_free_port binds", py("-m api.main"),
        {"api/__init__.py": "",
         "api/main.py": "import logging\n\nfrom fastapi import FastAPI\n\nlogging.basicConfig(level=logging.INFO)\n"
                        'logger = logging.getLogger(__name__)\n\napp = FastAPI(title="prices")\n\n\n@app.get("/health")\n'
                        'async def health_check():\n    return {"status": "healthy"}\n\n\nif __name__ == "__main__":\n'
                        "    import uvicorn\n    import socket\n\n    def find_free_port(start_port=%P, max_attempts=10):\n"
                        "        for port in range(start_port, start_port + max_attempts):\n            try:\n"
                        "                with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:\n"
                        "                    s.bind(('localhost', port))\n                    return port\n"
                        "            except OSError:\n                continue\n        return start_port\n\n"
                        '    port = find_free_port(%P)\n    logger.info(f"Starting server on 0.0.0.0:{port}")\n'
                        '    uvicorn.run(app, host="0.0.0.0", port=port)\n'})
# A chat with a window of its own: the server runs in a thread beside it.
untuned("uvicorn.Config in a thread, BACKEND_PORT", py("main.py"),
        {"main.py": "import logging\nimport os\nimport threading\nimport time\n\nimport uvicorn\n"
                    "from dotenv import load_dotenv\nfrom fastapi import FastAPI\n\nload_dotenv()\n"
                    'logging.basicConfig(level=logging.INFO)\nlogger = logging.getLogger("chat")\napp = FastAPI()\n'
                    "app_server: uvicorn.Server\n\n\ndef run_app():\n    try:\n"
                    '        logger.info("starting the HTTP server...")\n'
                    "        config = uvicorn.Config(app, host=os.getenv('BACKEND_BIND_ADDR', '0.0.0.0'),\n"
                    "                                port=int(os.getenv('BACKEND_PORT', '8765')), "
                    'log_level=os.getenv("LOG_LEVEL", "info").lower())\n        global app_server\n'
                    "        app_server = uvicorn.Server(config)\n        app_server.run()\n    except Exception as e:\n"
                    '        logger.error(f"the server failed: {e}")\n\n\ndef start_webview():\n'
                    "    print(f\"http://127.0.0.1:{os.getenv('BACKEND_PORT', '8765')}/\")\n    time.sleep(120)\n\n\n"
                    'if __name__ == "__main__":\n    app_thread = threading.Thread(target=run_app, daemon=True)\n'
                    "    app_thread.start()\n    start_webview()\n",
         ".env": "BACKEND_BIND_ADDR=127.0.0.1\nBACKEND_PORT=%P\nLOG_LEVEL=info\n"})
# A course's key-value store, which listens in a thread and reads its terminal.
untuned("python, socket, PORT beside a loop of input()", py("server.py"),
        {"server.py": "import processor\nimport socket\nimport threading\nimport logging\n\nPORT = %P\n"
                      "logging.basicConfig(level=logging.INFO, datefmt='%Y-%m-%d %H:%M:%S', format='%(asctime)s %(levelname)s: "
                      "%(message)s')\n\n\ndef run() -> None:\n    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)\n"
                      "    server.bind(('localhost', PORT))\n    server.listen(5)\n"
                      '    logging.info(f"Listening on port {PORT}")\n'
                      "    threading.Thread(target=listen, args=(server,), daemon=True).start()\n    while True:\n"
                      "        try:\n            _ = input()\n        except KeyboardInterrupt:\n"
                      '            logging.info("Shutting down...")\n            server.close()\n            exit()\n\n\n'
                      "def listen(server: socket.socket) -> None:\n    while True:\n        client, address = server.accept()\n"
                      '        logging.info(f"Accepted connection from {address}")\n'
                      "        threading.Thread(target=processor.handle, args=(client,), daemon=True).start()\n\n\n"
                      "if __name__ == '__main__':\n    run()\n",
         "processor.py": "def handle(client) -> None:\n    client.sendall(client.recv(1024))\n    client.close()\n"})
# A small framework whose server and port nobody but itself knows.
untuned("wsgiref, a port in the framework's package", py("-m minweb views.py"),
        {"minweb/__init__.py": "", "minweb/__main__.py": "from minweb.server import serving\n\nserving()\n",
         "minweb/server.py": "import argparse\nimport sys\nimport types\nfrom wsgiref.simple_server import make_server\n\n"
                             "from . import application\n\n\ndef serving(Application=application.Application):\n"
                             "    file_ = parse_command_argument()\n    module_name = _load_module(file_)\n"
                             "    app = Application(module_name)\n\n    print(f'Serving { module_name } ... ')\n"
                             "    run_server(app)\n\n\ndef run_server(app):\n    make_server('', %P, app).serve_forever()\n\n\n"
                             "def _load_module(file_):\n    module = types.ModuleType('minweb__main__')\n"
                             "    with open(file_) as fp:\n        exec(fp.read(), module.__dict__)\n"
                             "    sys.modules[module.__name__] = module\n    return module.__name__\n\n\n"
                             "def parse_command_argument():\n    parser = argparse.ArgumentParser()\n"
                             "    parser.add_argument('view_file', help='your view file path')\n"
                             "    return parser.parse_args().view_file\n",
         "minweb/application.py": "import sys\n\n\nclass Application:\n    def __init__(self, module_name):\n"
                                  "        self.views = vars(sys.modules[module_name])\n\n"
                                  "    def __call__(self, environ, start_response):\n        start_response('200 OK', [])\n"
                                  "        return [self.views['index']().encode()]\n",
         "views.py": "def index():\n    return 'ok'\n"})
# A form's server in Bottle, which starts itself anew.
untuned("bottle.run with app and reloader, in main()", py("bottle-server/server.py"),
        {"bottle-server/server.py": "import bottle\n\nfrom session import app_with_sessions\n\n"
                                    "app = app_with_sessions(bottle.app())\n\n\n@bottle.get('/')\ndef index():\n"
                                    "    return 'ok'\n\n\n# #  Web application main  # #\n\ndef main():\n\n"
                                    "    # Start the Bottle webapp\n    bottle.debug(True)\n    bottle.default_app()\n"
                                    "    bottle.run(host='localhost', port=%P, app=app, quiet=False, reloader=True)\n\n"
                                    'if __name__ == "__main__":\n    main()\n',
         "bottle-server/session.py": "def app_with_sessions(app):\n    def with_session(environ, start):\n"
                                     "        environ['session'] = {}\n        return app(environ, start)\n"
                                     "    return with_session\n"})
# One greeting in many frameworks; this one by CherryPy's engine.
untuned("CherryPy, engine.start() after argv[1]", [PYTHON, "-c", "from hello.cherrypy_mount import run; run()", "%P"],
        {"hello/__init__.py": "",
         "hello/cherrypy_mount.py": "import cherrypy\nfrom os import environ\n\n\nclass HelloWorld(object):\n"
                                    "    @cherrypy.expose\n    def index(self):\n        return 'hello'\n\n\n"
                                    "base_path = environ.get('BASE_PATH', '')\n"
                                    "application = cherrypy.tree.mount(HelloWorld(), base_path, {'/': {}})\n\n\ndef run():\n"
                                    "    from sys import argv\n    if len(argv) == 2:\n"
                                    "        cherrypy.config.update({'server.socket_port': int(argv[1])})\n"
                                    "    cherrypy.engine.start()\n    cherrypy.engine.block()\n"})
# An API for students of security, by gunicorn's own file.
untuned('gunicorn.conf.py, "0.0.0.0:" + os.getenv("PORT")', "/usr/bin/gunicorn app:app",
        {**WSGI,
         "gunicorn.conf.py": 'import os\n\n# Server Socket\nbind = "0.0.0.0:" + os.getenv("PORT", "%P")\nbacklog = 2048\n\n'
                             '# Worker Processes\nworkers = int(os.getenv("GUNICORN_WORKERS", 2))\nworker_class = "gthread"\n'
                             'threads = int(os.getenv("GUNICORN_THREADS", "4"))\n'
                             'timeout = int(os.getenv("GUNICORN_TIMEOUT", "120"))\nkeepalive = 2\nmax_requests = 1000\n\n'
                             '# Process Naming\nproc_name = "study-api"\n\n# Logging\nerrorlog = "-"\naccesslog = "-"\n'})
# A simulation of ants: it is built by make, and then served from a thread.
untuned("TCPServer in a thread, after make", py("dev_server.py"),
        {"Makefile": "wasm-dev:\n\tmkdir -p public/pkg\n\tcp src/ant.js public/pkg/\n\n.PHONY: wasm-dev\n",
         "src/ant.js": "export default () => {};\n",
         "dev_server.py": "#!/usr/bin/env python3\nimport os\nimport time\nimport subprocess\nimport http.server\n"
                          "import socketserver\nimport threading\n\nPORT = %P\n"
                          "RELOAD_DELAY = 0.5  # Delay in seconds before triggering rebuild\n\n\ndef start_server():\n"
                          "    class Handler(http.server.SimpleHTTPRequestHandler):\n        def end_headers(self):\n"
                          "            self.send_header('Cross-Origin-Opener-Policy', 'same-origin')\n"
                          "            super().end_headers()\n\n    os.chdir('public')\n"
                          '    with socketserver.TCPServer(("", PORT), Handler) as httpd:\n'
                          '        print(f"Serving at http://localhost:{PORT}")\n        httpd.serve_forever()\n\n\n'
                          "def main():\n    project_root = os.path.abspath(os.path.dirname(__file__))\n"
                          '    os.chdir(project_root)\n\n    print("Performing initial build...")\n'
                          "    subprocess.run(['make', 'wasm-dev'], check=True, cwd=project_root)\n\n"
                          "    server_thread = threading.Thread(target=start_server)\n    server_thread.daemon = True\n"
                          "    server_thread.start()\n\n    try:\n        while True:\n            time.sleep(1)\n"
                          '    except KeyboardInterrupt:\n        print("\\nStopping server...")\n\n\n'
                          'if __name__ == "__main__":\n    main()\n'})
# A Django project's entry: migrations, and then the server on what PORT says.
untuned("Django, entrypoint.sh start, ${PORT:-8000}", "bash entrypoint.sh start",
        {"entrypoint.sh": '#!/bin/bash\nset -e\n\nhelp() {\n  echo "  start            : start django"\n'
                          '  echo "  manage           : run django manage.py"\n}\n\ncase "$1" in\n  "start" )\n'
                          '    echo "Running migrations..."\n    python3 manage.py migrate\n    echo "Django start..."\n'
                          '    python3 manage.py runserver 0.0.0.0:${PORT:-%P}\n  ;;\n  "manage" )\n    ./manage.py "${@:2}"\n'
                          "  ;;\n  * )\n    help\n  ;;\nesac\n",
         "manage.py": DJANGO["manage.py"], "urls.py": DJANGO["urls.py"],
         "settings.py": DJANGO["settings.py"] +
                        "DATABASES = {'default': {'ENGINE': 'django.db.backends.sqlite3', 'NAME': 'db.sqlite3'}}\n"})
# A disk's API, with a path before all its addresses.
untuned("embedded Tomcat, application.properties with a context path", f"java -cp target/classes:{TOMCAT[0]} disk.Application",
        {"src/main/java/disk/Application.java": "package disk;\n\nimport java.util.Properties;\n"
                                                "import org.apache.catalina.startup.Tomcat;\n\npublic class Application {\n"
                                                "    public static void main(String[] args) throws Exception {\n"
                                                "        Properties settings = new Properties();\n"
                                                "        "
                                                'settings.load(Application.class.getResourceAsStream("/application.properties")'
                                                ");\n\n        Tomcat tomcat = new Tomcat();\n"
                                                '        tomcat.setBaseDir("target/work");\n'
                                                '        tomcat.setPort(Integer.parseInt(settings.getProperty("server.port", '
                                                '"8080")));\n'
                                                '        tomcat.addContext(settings.getProperty("server.servlet.context-path", '
                                                '""), null);\n        tomcat.getConnector().setThrowOnFailure(true);\n'
                                                "        try {\n            tomcat.start();\n"
                                                "        } catch (Exception problem) {\n"
                                                '            System.err.println("APPLICATION FAILED TO START");\n'
                                                "            problem.printStackTrace();\n            System.exit(1);\n"
                                                "        }\n        tomcat.getServer().await();\n    }\n}\n",
         "src/main/resources/application.properties": "# the port of the web application\nserver.port=%P\n"
                                                      "server.servlet.context-path=/api\nserver.servlet.session.timeout=PT60M\n"
                                                      "\n"
                                                      "spring.datasource.url=jdbc:mysql://127.0.0.1:%D/disk?serverTimezone=GMT%"
                                                      "2B8\nspring.redis.host=127.0.0.1\nspring.redis.port=6379\n"},
        build=["sh", "-c", f"javac -cp {TOMCAT[0]} -d target/classes src/main/java/disk/*.java && "
                            "cp src/main/resources/* target/classes"], needs=TOMCAT, second=True)
# Devices of a house: a default behind a variable, and no word about a failure.
untuned("Java, ServerSocket, getPort() and an empty catch", "java -cp bin project.ids.ArduinoCommunicationServer",
        {"src/project/ids/ArduinoCommunicationServer.java": "package project.ids;\n\nimport java.io.*;\nimport java.net.*;\n"
                                                            "import java.util.Vector;\n\nclass ArduinoCommunicationServer {\n"
                                                            "    private static Vector<Socket> deviceList = new Vector<>();\n\n"
                                                            "    public static void main(String argv[]) throws Exception {\n"
                                                            "        startServer();\n    }\n\n"
                                                            "    public static void startServer() {\n"
                                                            "        int port = getPort();\n\n"
                                                            '        System.out.println("Connecting to port " + port);\n'
                                                            "        try (ServerSocket welcomeSocket = new ServerSocket(port)) "
                                                            "{\n            boolean isRunning = true;\n"
                                                            "            while (isRunning) {\n"
                                                            '                System.out.print("Waiting for connection... ");\n'
                                                            "                deviceList.add(welcomeSocket.accept());\n"
                                                            '                System.out.println("connection received!");\n'
                                                            "            }\n        } catch (IOException e) {\n\n        }\n"
                                                            "    }\n\n    public static int getPort() {\n"
                                                            "        int defaultPort = %P;\n\n"
                                                            '        String portEnv = System.getenv("PORT");\n'
                                                            "        if (portEnv != null) {\n            try {\n"
                                                            "                return Integer.valueOf(portEnv);\n"
                                                            "            } catch (NumberFormatException e) {\n"
                                                            '                System.out.println("Invalid port: " + portEnv);\n'
                                                            "            }\n        }\n        return defaultPort;\n    }\n}\n"},
        build=["javac", "-d", "bin", "src/project/ids/ArduinoCommunicationServer.java"])
# An exercise: digits into words, with a port to be given or not.
untuned("Java, args.length > 0 or a static final PORT", "java DigitToWordServer.java",
        {"DigitToWordServer.java": "import java.io.BufferedReader;\nimport java.io.IOException;\n"
                                   "import java.io.InputStreamReader;\nimport java.io.PrintWriter;\n"
                                   "import java.net.ServerSocket;\nimport java.net.Socket;\n"
                                   "import java.nio.charset.StandardCharsets;\n\npublic class DigitToWordServer {\n"
                                   "    private static final int PORT = %P;\n"
                                   '    private static final String[] DIGIT_WORDS = {"zero", "one", "two", "three", "four", '
                                   '"five", "six", "seven", "eight", "nine"};\n\n    public static void main(String[] args) {\n'
                                   "        int port = args.length > 0 ? Integer.parseInt(args[0]) : PORT;\n"
                                   "        try (ServerSocket server = new ServerSocket(port)) {\n"
                                   '            System.out.println("TCP Digit-to-Word Server, port " + port);\n'
                                   "            while (true) {\n                try (Socket socket = server.accept()) {\n"
                                   "                    handleClient(socket);\n                } catch (IOException e) {\n"
                                   '                    System.err.println("A client failed: " + e.getMessage());\n'
                                   "                }\n            }\n        } catch (IOException e) {\n"
                                   '            System.err.println("The server failed: " + e.getMessage());\n        }\n    }\n'
                                   "\n    private static void handleClient(Socket socket) throws IOException {\n"
                                   "        var in = new BufferedReader(new InputStreamReader(socket.getInputStream(), "
                                   "StandardCharsets.UTF_8));\n"
                                   "        new PrintWriter(socket.getOutputStream(), "
                                   "true).println(DIGIT_WORDS[Integer.parseInt(in.readLine())]);\n    }\n}\n"})
# A music bot, which goes on without its panel.
learned("Java, WebPanel over HttpServer, only when asked for", "java -cp out bot.Bot --web %P",
        {"src/bot/Bot.java": "package bot;\n\npublic class Bot\n{\n"
                             "    public static void main(String[] args) throws Exception\n    {\n"
                             "        LaunchOptions options = LaunchOptions.parse(args);\n"
                             "        options.webPort().ifPresent(port -> new WebPanel(port).start());\n"
                             '        System.out.println("Playing music.");\n        Thread.sleep(Long.MAX_VALUE);\n    }\n}\n',
         "src/bot/LaunchOptions.java": "package bot;\n\nimport java.util.Optional;\n\n"
                                       "public record LaunchOptions(Optional<Integer> webPort)\n{\n"
                                       "    public static LaunchOptions parse(String[] args)\n    {\n"
                                       "        Optional<Integer> webPort = Optional.empty();\n"
                                       "        for (int i = 0; i < args.length; i++)\n        {\n"
                                       "            switch (args[i])\n            {\n"
                                       '                case "--web" -> webPort = Optional.of(Integer.parseInt(args[++i]));\n'
                                       '                default -> throw new IllegalArgumentException("Unknown option: " + '
                                       "args[i]);\n            }\n        }\n        return new LaunchOptions(webPort);\n"
                                       "    }\n}\n",
         "src/bot/WebPanel.java": "package bot;\n\nimport com.sun.net.httpserver.HttpServer;\nimport java.io.IOException;\n"
                                  "import java.net.InetSocketAddress;\nimport java.util.concurrent.Executors;\n\n"
                                  "public class WebPanel\n{\n    private static final int THREADS = 2;\n"
                                  "    private final int port;\n    private HttpServer server;\n\n"
                                  "    public WebPanel(int port)\n    {\n        this.port = port;\n    }\n\n"
                                  "    /** A failure to bind is reported, and the bot goes on. */\n    public void start()\n"
                                  "    {\n        try\n        {\n"
                                  "            server = HttpServer.create(new InetSocketAddress(port), 0);\n"
                                  '            server.createContext("/api/status", exchange -> '
                                  "exchange.sendResponseHeaders(204, -1));\n"
                                  "            server.setExecutor(Executors.newFixedThreadPool(THREADS));\n"
                                  "            server.start();\n"
                                  '            System.out.println("  Web panel: http://localhost:" + port);\n        }\n'
                                  "        catch (IOException e)\n        {\n"
                                  '            System.err.println("Could not start the web panel on port " + port + ": " + '
                                  "e.getMessage());\n        }\n    }\n}\n"},
        build=["javac", "-d", "out", "src/bot/Bot.java", "src/bot/LaunchOptions.java", "src/bot/WebPanel.java"])
# An API in Go, whose .env is read before main, and which ends without a word of its own.
untuned("Gin, godotenv in init(), Run without its error", "./shop",
        {"main.go": 'package main\n\nimport (\n\t"log"\n\t"os"\n\n\t"github.com/gin-gonic/gin"\n\t"github.com/joho/godotenv"\n'
                    ")\n\n// init called before main() by golang runtime\nfunc init() {\n\terr := godotenv.Load()\n"
                    '\tif err != nil {\n\t\tlog.Fatalf("unable to load .env file %s", err)\n\t}\n}\n\nfunc main() {\n'
                    '\tgin.SetMode(os.Getenv("GIN_MODE"))\n\n\trouter := gin.New()\n'
                    '\trouter.GET("/", func(c *gin.Context) { c.String(200, "ok") })\n\trouter.Run(":" + os.Getenv("PORT"))\n'
                    "}\n",
         ".env": "GIN_MODE=release\nPORT=%P\n"}, build=GOPATH_BUILD)
# A plane that controls others: a flag, and a variable over it.
learned('Go, net.Listen("tcp", ":"+*port), PORT over a flag', "go run .",
        {"main.go": 'package main\n\nimport (\n\t"flag"\n\t"log"\n\t"net"\n\t"os"\n\t"os/signal"\n\t"syscall"\n)\n\n'
                    'func main() {\n\tport := flag.String("port", "50051", "gRPC server port")\n'
                    '\tdbPath := flag.String("db", "var/control.db", "SQLite database path")\n'
                    '\tcasRoot := flag.String("cas", "var/cas", "CAS root directory")\n\tflag.Parse()\n\n'
                    '\t// Override from environment\n\tif p := os.Getenv("PORT"); p != "" {\n\t\t*port = p\n\t}\n'
                    '\tif db := os.Getenv("DB_PATH"); db != "" {\n\t\t*dbPath = db\n\t}\n\n'
                    '\tlis, err := net.Listen("tcp", ":"+*port)\n\tif err != nil {\n'
                    '\t\tlog.Fatalf("Failed to listen: %v", err)\n\t}\n\n'
                    '\tlog.Printf("Control Plane listening on :%s", *port)\n\tlog.Printf("Database: %s", *dbPath)\n'
                    '\tlog.Printf("CAS root: %s", *casRoot)\n\n\tsigCh := make(chan os.Signal, 1)\n'
                    "\tsignal.Notify(sigCh, syscall.SIGINT, syscall.SIGTERM)\n\n\tgo serve(lis)\n\n\t<-sigCh\n\tlis.Close()\n"
                    "}\n",
         "serve.go": 'package main\n\nimport "net"\n\nfunc serve(lis net.Listener) {\n\tfor {\n\t\tconn, err := lis.Accept()\n'
                     "\t\tif err != nil {\n\t\t\treturn\n\t\t}\n\t\tconn.Close()\n\t}\n}\n"}, environment={"PORT": "%P"})
# A page in one program, with all of it embedded.
untuned("Go, embed.FS, \"[::]:%d\" of a flag's default", "./seven",
        {"main.go": 'package main\n\nimport (\n\t"embed"\n\t"flag"\n\t"fmt"\n\t"html/template"\n\t"io/fs"\n\t"log"\n'
                    '\t"net/http"\n)\n\nvar (\n\t//go:embed static/css\n\tstaticFiles embed.FS\n\t//go:embed static/template\n'
                    '\ttemplateFiles embed.FS\n\tport          = flag.Int("port", %P, "Listen port")\n)\n\n'
                    "func index(w http.ResponseWriter, req *http.Request) {\n"
                    '\tt, _ := template.ParseFS(templateFiles, "static/template/index.tmpl")\n\tt.Execute(w, nil)\n}\n\n'
                    'func main() {\n\tflag.Parse()\n\n\thttp.HandleFunc("/", index)\n\n'
                    '\tstaticFilesClean, _ := fs.Sub(staticFiles, "static")\n'
                    '\thttp.HandleFunc("/_/", http.StripPrefix("/_/", http.FileServer(http.FS(staticFilesClean))).ServeHTTP)\n'
                    '\n\tlog.Fatal(http.ListenAndServe(fmt.Sprintf("[::]:%d", *port), nil))\n}\n',
         "static/css/page.css": "body { margin: 0; }\n", "static/template/index.tmpl": "<!doctype html><title>seven</title>\n"},
        build=["go", "build", "-o", "seven", "main.go"])
# A worker of a feed, which looks after its queue, with its health beside it.
learned("Go, ListenAndServe in a goroutine, its error dropped", "./worker",
        {"main.go": 'package main\n\nimport (\n\t"context"\n\t"fmt"\n\t"log"\n\t"net/http"\n\t"os/signal"\n\t"syscall"\n'
                    '\t"time"\n)\n\nfunc main() {\n\tredisAddr := String("REDIS_ADDR", "localhost:%D")\n\n'
                    "\tctx, stop := signal.NotifyContext(context.Background(), syscall.SIGINT, syscall.SIGTERM)\n"
                    "\tdefer stop()\n\n\tmux := http.NewServeMux()\n"
                    '\tmux.HandleFunc("/healthz", func(rw http.ResponseWriter, r *http.Request) { '
                    "rw.WriteHeader(http.StatusOK) })\n"
                    '\tsrv := &http.Server{Addr: ":%P", Handler: mux, ReadHeaderTimeout: 5 * time.Second}\n'
                    '\tgo func() { _ = srv.ListenAndServe() }()\n\n\tlog.Println("worker started", redisAddr)\n\t<-ctx.Done()\n'
                    "\tsctx, c := context.WithTimeout(context.Background(), 5*time.Second)\n\tdefer c()\n"
                    "\tfmt.Println(srv.Shutdown(sctx))\n}\n",
         "config.go": 'package main\n\nimport "os"\n\n// String reads a variable of the environment.\n'
                      'func String(key, def string) string {\n\tif v := os.Getenv(key); v != "" {\n\t\treturn v\n\t}\n'
                      "\treturn def\n}\n"}, build=["go", "build", "-o", "worker", "."], second=True)
# A search for hosts: settings in a file, arguments over them, and a default below.
untuned("Go, config.toml, flags and defaultConfig()", "./shop",
        {"main.go": 'package main\n\nimport (\n\t"flag"\n\t"fmt"\n\t"io/ioutil"\n\t"log"\n\t"net/http"\n\t"os"\n\t"strings"\n\n'
                    '\t"github.com/pelletier/go-toml"\n)\n\nvar V struct {\n\tPort  int\n\tDelay int\n\tHosts []string\n'
                    "\tWan   struct {\n\t\tName    string\n\t\tGateway string\n\t}\n}\n\nfunc loadFile() {\n"
                    '\tconfigFile := "config.toml"\n\tbuf, err := ioutil.ReadFile(configFile)\n\tif err != nil {\n'
                    '\t\tif os.IsNotExist(err) {\n\t\t\tlog.Printf("WARN: %s not exist", configFile)\n\t\t\treturn\n\t\t}\n'
                    "\t\tlog.Fatal(err)\n\t}\n\terr = toml.Unmarshal(buf, &V)\n\tif err != nil {\n\t\tlog.Fatal(err)\n\t}\n}\n"
                    '\nfunc parseFlags() {\n\tport := flag.Int("port", 0, "http port")\n'
                    '\thosts := flag.String("hosts", "", "list of hosts")\n\tflag.Parse()\n\tif *port > 0 {\n'
                    '\t\tV.Port = *port\n\t}\n\tif len(*hosts) > 0 {\n\t\tV.Hosts = strings.Split(*hosts, ",")\n\t}\n}\n\n'
                    "func defaultConfig() {\n\tif V.Port == 0 {\n\t\tV.Port = 8080\n\t}\n}\n\nfunc main() {\n\tloadFile()\n"
                    '\tparseFlags()\n\tdefaultConfig()\n\tlog.Fatal(http.ListenAndServe(fmt.Sprintf(":%d", V.Port), nil))\n}\n',
         "config.toml": 'Port = %P\nDelay = 200\nHosts = ["one.example.test", "two.example.test"]\n\n[Wan]\nName = "enp0s3"\n'
                        'Gateway = "10.0.2.2"\n'}, build=GOPATH_BUILD)
# A site that builds itself in PHP, and serves what came out.
untuned('php build.php run, shell_exec("php -S")', "php build.php run",
        {"build.php": '<?php\n    println("Starting build...");\n    @mkdir("build");\n'
                      '    createPage("contact.php", "index");\n\n    if($argc != 1 && $argv[1] == "run")\n'
                      '        shell_exec("php -S 127.0.0.1:%P -t build/");\n?>\n\n<?php\n\n'
                      "    function createPage($pageFile, $name) {\n"
                      '        $output = shell_exec("php src/template.php " . $pageFile);\n'
                      '        $htmlFile = fopen("build/" . $name . ".html", "w");\n        fwrite($htmlFile, $output);\n'
                      '        fclose($htmlFile);\n    }\n\n    function println($message) {\n        echo $message . "\\n";\n'
                      "    }\n?>\n",
         "src/template.php": "<!doctype html>\n<title><?= $argv[1] ?></title>\n"})
# A page of a content system, for its tests.
untuned("cd web && php -S, .ht.router.php", ["sh", "-c", "cd web && exec php -S 127.0.0.1:%P .ht.router.php"],
        {"web/.ht.router.php": "<?php\n\n$url = parse_url($_SERVER['REQUEST_URI']);\n"
                               "if (file_exists(__DIR__ . $url['path'])) {\n  return FALSE;\n}\n\n$script = 'index.php';\n"
                               "$_SERVER['SCRIPT_FILENAME'] = __DIR__ . DIRECTORY_SEPARATOR . $script;\nrequire $script;\n",
         "web/index.php": "<?php\n\necho 'ok';\n"})
# A small wiki in Ruby, whose port is an argument nobody gives.
untuned("WEBrick, port as a default of initialize", "ruby -Ilib bin/wiki",
        {"bin/wiki": "#!/usr/bin/env ruby\nrequire 'server'\n\nServer.new(Wiki.new).start\n",
         "lib/wiki.rb": "class Wiki\n  def pages\n    []\n  end\nend\n",
         "lib/server.rb": "require 'webrick'\nrequire 'wiki'\n\nclass Server\n  include WEBrick\n\n"
                          "  def initialize(wiki, port = %P)\n    @server = WEBrick::HTTPServer.new(:Port => port)\n"
                          "    @server.mount('/', WikiServlet, wiki)\n    trap('INT'){ stop }\n  end\n\n  def start\n"
                          "    @server.start\n  end\n\n  def stop\n    @server.shutdown\n  end\n\n"
                          "  class WikiServlet < HTTPServlet::AbstractServlet\n    def do_GET(request, response)\n"
                          '      response.body = @options[0].pages.join("\\n")\n    end\n  end\nend\n'})
# An API in Ruby: the entry's argument says more than the settings' file.
untuned("puma -p $APP_PORT over config/puma.rb", "bash entrypoint.sh",
        {"entrypoint.sh": '#!/bin/bash\ncase "$RAILS_STATE" in\nmigrate)\n    echo "running migrate"\n'
                          "    bundle exec rake db:migrate\n    ;;\nsetup)\n    echo 'running setup'\n"
                          "    bundle exec rake db:setup\n    ;;\nesac\nbundle exec puma -p $APP_PORT -C ./config/puma.rb\n",
         "Gemfile": "gem 'rack'\ngem 'puma'\n",
         "config/puma.rb": 'threads 1, 2\nport ENV.fetch("PORT") { %D }\nenvironment ENV.fetch("RACK_ENV") { "development" }\n',
         **RACK}, environment={"APP_PORT": "%P"}, second=True)
# A service for mail in Rust, which names the other server's port as it starts.
untuned("cargo run, PORT beside SMTP_PORT", "cargo run --quiet",
        {"Cargo.toml": '[package]\nname = "mail-service"\nversion = "0.1.0"\nedition = "2021"\n',
         "src/main.rs": "use std::io::Write;\nuse std::net::TcpListener;\n\nfn main() {\n"
                        '    let port = std::env::var("PORT").unwrap_or_else(|_| "%P".to_string());\n'
                        '    let addr = format!("0.0.0.0:{}", port);\n\n    println!("Mail Service running on {}", addr);\n'
                        '    println!(\n        "SMTP Server: {}:{}",\n'
                        '        std::env::var("SMTP_HOST").unwrap_or_else(|_| "localhost".to_string()),\n'
                        '        std::env::var("SMTP_PORT").unwrap_or_else(|_| "%D".to_string())\n    );\n\n'
                        "    let listener = TcpListener::bind(&addr).unwrap();\n    for stream in listener.incoming() {\n"
                        '        let _ = stream.unwrap().write_all(b"HTTP/1.1 204 No Content\\r\\n\\r\\n");\n    }\n}\n'},
        second=True)
# A coursework in C, which binds without a look at what comes back.
learned("C, PORT_NUMBER in a header, bind unchecked", "make -s run",
        {"Makefile": "CFLAGS = -Wall -pthread\n\nall: server/server\n\nserver/server: server/server.c shared/shared.h\n"
                     "\t$(CC) $(CFLAGS) -o $@ server/server.c\n\nrun: all\n\tcd server && exec ./server\n\n.PHONY: all run\n",
         "shared/shared.h": "#ifndef SHARED_H\n#define SHARED_H\n\n#define PORT_NUMBER %P\n#define REQUEST_TIME 2\n\n#endif\n",
         "server/server.c": "#include <arpa/inet.h>\n#include <netinet/in.h>\n#include <pthread.h>\n#include <stdio.h>\n"
                            "#include <stdlib.h>\n#include <string.h>\n#include <sys/socket.h>\n#include <unistd.h>\n"
                            '#include "../shared/shared.h"\n\nvoid *client_handler(void *socket_desc)\n{\n'
                            "    int connfd = *(int *) socket_desc;\n    close(connfd);\n    return 0;\n}\n\nint main(void)\n"
                            "{\n    int listenfd = 0, connfd = 0;\n\n    struct sockaddr_in serv_addr;\n"
                            "    struct sockaddr_in client_addr;\n    socklen_t socksize = sizeof(struct sockaddr_in);\n"
                            "    listenfd = socket(AF_INET, SOCK_STREAM, 0);\n    memset(&serv_addr, '0', sizeof(serv_addr));\n"
                            "\n    serv_addr.sin_family = AF_INET;\n    serv_addr.sin_addr.s_addr = htonl(INADDR_ANY);\n"
                            "    serv_addr.sin_port = htons(PORT_NUMBER);\n\n"
                            "    bind(listenfd, (struct sockaddr *) &serv_addr, sizeof(serv_addr));\n\n"
                            '    if (listen(listenfd, 10) == -1) {\n        perror("Error - failed to listen");\n'
                            '        exit(EXIT_FAILURE);\n    }\n\n    puts("Waiting for incoming connections...");\n'
                            "    while (1) {\n        connfd = accept(listenfd, (struct sockaddr *) &client_addr, &socksize);\n"
                            "        pthread_t handler_thread;\n"
                            "        if (pthread_create(&handler_thread, NULL, client_handler, (void *) &connfd) != 0) {\n"
                            "            exit(EXIT_FAILURE);\n        }\n    }\n}\n"}, build=["make", "-s", "all"])
# Services of a messenger in one terminal, each in its own colour, behind nginx.
untuned("nginx -p . -c conf/nginx.conf, piped through sed", "bash integration.sh",
        {"integration.sh": '#!/usr/bin/env bash\nDIR="$( cd "$( dirname "${BASH_SOURCE[0]}" )" && pwd )"\n\n'
                           "function kill_all() {\n    kill 0\n}\ntrap kill_all INT TERM ERR\n\nfunction run_nginz() {\n"
                           "    name=$1\n"
                           "    (cd ${DIR}/nginz && nginx -p . -e stderr -c conf/nginx.conf -g 'daemon off;' || kill_all) \\\n"
                           '        |& sed -e "s/^/[${name}] /" &\n}\n\nmkdir -p ${DIR}/nginz/tmp\nrun_nginz nginz\n\nwait\n',
         "nginz/conf/nginx.conf": "pid tmp/nginx.pid;\nworker_processes 1;\n\nevents {\n  worker_connections 64;\n}\n\nhttp {\n"
                                  "  access_log off;\n  client_body_temp_path tmp;\n  proxy_temp_path tmp;\n"
                                  "  fastcgi_temp_path tmp;\n  uwsgi_temp_path tmp;\n  scgi_temp_path tmp;\n\n"
                                  "  upstream brig {\n    server 127.0.0.1:%D max_fails=3;\n  }\n\n  server {\n    listen %P;\n"
                                  "\n    location /i/status {\n      return 200;\n    }\n\n    location / {\n"
                                  "      proxy_pass http://brig;\n    }\n  }\n}\n"}, second=True)

# Drawn at random from public projects a fourth time, by further searches.
# A shop's API, whose settings the library for them finds.
untuned("node-config, config.get('Server.port')", "npm run dev",
        {"package.json": '{"name": "products", "private": true, "scripts": {"dev": "ts-node-dev --respawn --transpile-only '
                         'src/server.ts"}}\n',
         "tsconfig.json": '{"compilerOptions": {"module": "commonjs", "target": "es2022", "esModuleInterop": true, '
                          '"skipLibCheck": true, "types": ["node"]}}\n',
         "src/server.ts": "import { json, urlencoded } from 'body-parser';\nimport config from 'config';\n"
                          "import express from 'express';\n\nimport { connectDb } from './utils/db';\n\n"
                          "const PORT = config.get('Server.port');\nconst app = express();\n\n"
                          "app.use(urlencoded({ extended: true }));\n"
                          "app.use('/api/products', json(), (req: any, res: any) => res.json([]));\n\n"
                          "const start = async () => {\n    try {\n        await connectDb();\n"
                          "        app.listen(PORT, () => {\n            console.log(`API on http://localhost:${PORT}/api`);\n"
                          "        });\n    } catch (error) {\n        console.error(error);\n    }\n};\n\nstart();\n",
         "src/utils/db.ts": "import config from 'config';\n\n"
                            "export const connectDb = async () => console.log(config.get('Database.url'));\n",
         "config/default.json": '{\n    "Server": {\n        "port": %P\n    },\n    "Database": {\n'
                                '        "url": "mongodb://localhost:%D/products"\n    }\n}\n'}, second=True)
# A course's shop: the start file asks a function of its own for each setting.
learned('node, config.get("web.port") || 3007 in bin/www.js', "npm run dev",
        {"package.json": '{"name": "shop", "private": true, "scripts": {"dev": "node --watch ./bin/www.js", "start": "node '
                         './bin/www.js"}}\n',
         "bin/www.js": '#!/usr/bin/env node\nconst http = require("http");\nconst config = require("../config");\n'
                       'const app = require("../app");\n\nconst port = config.get("web.port") || 3007;\n\n'
                       'app.set("port", port);\n\nconst server = http.createServer(app);\n\nfunction onError(error) {\n'
                       '  if (error.syscall !== "listen") throw error;\n'
                       '  const bind = typeof port === "string" ? `Pipe ${port}` : `Port ${port}`;\n  switch (error.code) {\n'
                       '    case "EACCES":\n      console.error(`${bind} needs more rights`);\n      process.exit(1);\n'
                       '    case "EADDRINUSE":\n      console.error(`${bind} is in use`);\n      process.exit(1);\n'
                       '    default:\n      throw error;\n  }\n}\n\nserver.on("error", onError);\n'
                       'server.listen(port, () => console.log(`listening on ${port}, data on ${config.get("db.port")}`));\n',
         "app.js": "const express = require('express');\n\nmodule.exports = express();\n",
         "config/index.js": 'const dotenv = require("dotenv");\n\ndotenv.config();\n'
                            'const config = { db: require("./db"), web: require("./web") };\n\n'
                            'exports.get = (path) => path.split(".").reduce((group, key) => group?.[key], config);\n',
         "config/web.js": 'module.exports = {\n  logLevel: process.env.LOG_LEVEL || "debug",\n  port: process.env.PORT,\n};\n',
         "config/db.js": 'module.exports = {\n  host: process.env.DB_HOST || "localhost",\n'
                         "  port: process.env.DB_PORT || 5432,\n};\n",
         ".env": "DB_HOST=localhost\nDB_PORT=%D\nPORT=%P\nLOG_LEVEL=info\n"}, second=True)
# An API of meals, with its settings in TypeScript and a page of its interface.
learned("node-config, config/default.ts with host and port", "npm run dev",
        {"package.json": '{"name": "meals", "private": true, "scripts": {"dev": "ts-node-dev --respawn --transpile-only '
                         'src/app.ts"}}\n',
         "tsconfig.json": '{"compilerOptions": {"module": "commonjs", "target": "es2022", "esModuleInterop": true, '
                          '"skipLibCheck": true, "types": ["node"]}}\n',
         "config/default.ts": "export default {\n\tport: %P,\n\thost: 'localhost',\n"
                              "\tdbUri: 'mongodb://localhost:27017/meals',\n\tsaltWorkFactor: 10,\n};\n",
         "src/app.ts": "import express from 'express';\nimport config from 'config';\n\n"
                       "// gets items from default config file\nconst port = config.get('port') as number;\n"
                       "const host = config.get('host') as string;\n\nconst options = {\n"
                       "\tinfo: { title: 'Meals API', version: '1.0.0' },\n\tservers: [{ url: 'http://localhost:%D' }],\n};\n\n"
                       "const app = express();\napp.get('/docs', (req: any, res: any) => res.json(options));\n\n"
                       "app.listen(port, host, () => {\n\tconsole.log(`Server listening at http://${host}:${port}`);\n});\n"},
        second=True)
# A dashboard over a team's projects: its port is a constant of another module.
untuned("node, DASHBOARD_PORT of ./lib, or --port", "node scripts/dashboard-server.mjs",
        {"scripts/dashboard-server.mjs": '#!/usr/bin/env node\nimport http from "node:http";\n'
                                         "import { DASHBOARD_HOST, DASHBOARD_PORT, loadDashboardState } from "
                                         '"./lib/dashboard-core.mjs";\n\nconst args = parseArgs(process.argv.slice(2));\n'
                                         "const host = args.host ?? DASHBOARD_HOST;\n"
                                         "const port = Number(args.port ?? DASHBOARD_PORT);\n\n"
                                         "const server = http.createServer(async (request, response) => {\n"
                                         "  response.end(JSON.stringify(await loadDashboardState()));\n});\n\n"
                                         'server.on("error", (error) => {\n  if (error.code === "EADDRINUSE") {\n'
                                         "    console.error(`The dashboard's port ${host}:${port} is already in use. Stop the "
                                         "process that owns it.`);\n    process.exit(1);\n  }\n  throw error;\n});\n\n"
                                         "server.listen(port, host, () => {\n"
                                         "  console.log(`Dashboard at http://${host}:${port}`);\n});\n\n"
                                         "function parseArgs(argv) {\n  const parsed = {};\n"
                                         "  for (let index = 0; index < argv.length; index += 1) {\n"
                                         '    if (argv[index] === "--host") parsed.host = argv[++index];\n'
                                         '    if (argv[index] === "--port") parsed.port = argv[++index];\n  }\n'
                                         "  return parsed;\n}\n",
         "scripts/lib/dashboard-core.mjs": 'import fs from "node:fs/promises";\n\nexport const DASHBOARD_HOST = "127.0.0.1";\n'
                                           "export const DASHBOARD_PORT = %P;\n\nexport async function loadDashboardState() {\n"
                                           '  return JSON.parse(await fs.readFile("registry/services.json", "utf8"));\n}\n',
         "registry/services.json": '{\n  "services": [\n    { "name": "web", "kind": "page" }\n  ]\n}\n'})
# A chat over plain sockets, from a lesson.
untuned("node, net, const port below const host", "node server.js",
        {"server.js": 'const net = require("net");\n\nconst host = "localhost";\nconst port = %P;\nconst clients = [];\n\n'
                      "const server = net.createServer((socket) => {\n  clients.push(socket);\n\n"
                      '  socket.on("data", (data) => {\n    for (const client of clients) {\n      if (client !== socket) {\n'
                      "        client.write(data);\n      }\n    }\n  });\n\n"
                      '  socket.on("end", () => clients.splice(clients.indexOf(socket), 1));\n});\n\n'
                      "server.listen(port, host, () => {\n  console.log(`Server runs on: ${host}:${port}`);\n});\n"})
# A shop of pages for tests in a browser.
untuned("npm start, http-server -p below tests/", "npm start",
        {"package.json": '{\n  "name": "web-demo",\n  "scripts": {\n    "start": "http-server -p %P .",\n'
                         '    "test": "playwright test"\n  }\n}\n',
         "playwright.config.js": "module.exports = { testDir: 'tests', use: { baseURL: 'http://localhost:%P' } };\n",
         "products.json": "[]\n", "index.html": "<!doctype html><title>shop</title>\n"})
# React from nothing: settings for development over those for all.
untuned("pnpm run dev, webpack-dev-server -c config/webpack.dev.js", "npm start",
        {"package.json": '{\n  "name": "react-web",\n  "scripts": {\n    "start": "pnpm run dev",\n'
                         '    "dev": "webpack-dev-server -c config/webpack.dev.js"\n  }\n}\n',
         "config/webpack.base.js": "const path = require('path');\n\nmodule.exports = {\n"
                                   "  entry: path.join(__dirname, '../src/index.js'),\n"
                                   "  output: { path: path.join(__dirname, '../dist'), publicPath: '/' },\n};\n",
         "config/webpack.dev.js": "const path = require('path');\nconst { merge } = require('webpack-merge');\n"
                                  "const baseConfig = require('./webpack.base.js');\n\nmodule.exports = merge(baseConfig, {\n"
                                  "  mode: 'development',\n  devtool: 'eval-cheap-module-source-map',\n  devServer: {\n"
                                  "    port: %P,\n    compress: false,\n    hot: true,\n    historyApiFallback: true,\n"
                                  "    static: {\n      directory: path.join(__dirname, '../public'),\n    },\n  },\n});\n",
         "public/index.html": "<!doctype html>\n", "src/index.js": "document.title = 'on';\n"})
# A school's server on Bun: the port is what a function takes when nothing is said.
untuned("Bun, startServer(port = 3001)", "bun run dev",
        {"package.json": '{"name": "school", "type": "module", "private": true, "scripts": {"dev": "bun run --watch '
                         'src/index.ts"}}\n',
         "src/index.ts": "import { startServer } from './server';\n\nconst server = await startServer();\n"
                         "console.log(`Server on http://localhost:${server.port}`);\n",
         "src/server.ts": "async function createHandler(request: Request): Promise<Response> {\n"
                          "  return Response.json({ path: new URL(request.url).pathname });\n}\n\n"
                          "export async function startServer(port = %P) {\n  return Bun.serve({\n    port,\n"
                          "    idleTimeout: 120,\n    fetch: createHandler,\n  });\n}\n"})
# A market's API, which takes the next port and says so.
untuned("Express, the next port from an error's handler", "node index.js",
        {"index.js": "require('dotenv').config();\nconst express = require('express');\n\nconst app = express();\n"
                     "app.get('/api/health', (req, res) => res.json({ ok: true }));\n\n// Port setup\n"
                     "const DEFAULT_PORT = %P;\nlet port = parseInt(process.env.PORT, 10) || DEFAULT_PORT;\n\n"
                     "const startServer = (p) => {\n  const server = app.listen(p)\n    .on('listening', () => {\n"
                     "      console.log(`Server running on port ${p}`);\n    })\n    .on('error', (err) => {\n"
                     "      if (err.code === 'EADDRINUSE') {\n        const nextPort = p + 1 > 65535 ? DEFAULT_PORT : p + 1;\n"
                     "        console.log(`Port ${p} is busy, trying ${nextPort}...`);\n"
                     "        setTimeout(() => startServer(nextPort), 500);\n      } else {\n        console.error(err);\n"
                     "        process.exit(1);\n      }\n    });\n  return server;\n};\n\nstartServer(port);\n",
         ".env": "MONGO_URI=mongodb://localhost:27017/market\nJWT_SECRET=x\n"})
# A board that is told of pings: one variable, two defaults.
untuned("ws on PORT || one port, Express on another", "node index.js",
        {"index.js": "const express = require('express');\nconst bodyParser = require('body-parser');\n"
                     "const http = require('http');\nconst WebSocket = require('ws');\n\n"
                     "const wss = new WebSocket.Server({ port: process.env.PORT || %P });\nconst app = express();\n\n"
                     "app.set('port', process.env.PORT || 4037);\napp.use(bodyParser.json());\n\nconst connections = [];\n\n"
                     "wss.on('connection', (ws) => {\n  connections.push(ws);\n  ws.send('connected');\n});\n\n"
                     "app.post('/ping', (req, res) => {\n"
                     "  connections.forEach((subscriber) => subscriber.send(req.body.payload));\n  res.sendStatus(200);\n});\n"
                     "\nhttp.createServer(app).listen(app.get('port'), () => {\n"
                     "  console.log(`listening on ${app.get('port')}`);\n});\n"})
# A voice that answers over a web socket.
untuned("ws, dotenv without a PORT", "node index.js",
        {"index.js": 'const dotenv = require("dotenv");\ndotenv.config();\n\nconst WebSocket = require("ws");\n'
                     'const { Assistant } = require("./lib/assistant");\n\nconst PORT = process.env.PORT || %P;\n\n'
                     "const server = new WebSocket.Server({ port: PORT });\n\n"
                     'const VoiceAssistant = new Assistant("Answer in few words.", { speakFirst: true });\n\n'
                     'server.on("connection", (ws) => {\n  VoiceAssistant.attach(ws);\n});\n\n'
                     "console.log(`Server listening on port ${PORT}`);\n",
         "lib/assistant.js": "exports.Assistant = class {\n  constructor(instructions, options) {\n"
                             "    Object.assign(this, { instructions, options });\n  }\n\n  attach(ws) {\n"
                             "    ws.send(this.instructions);\n  }\n};\n",
         ".env": "API_KEY=x\nTTS_VOICE=alloy\n"})
# A template for APIs, whose callback looks at nothing.
untuned("Fastify, Number(process.env.PORT!), error unread", "npm run dev",
        {"package.json": '{"name": "api", "private": true, "scripts": {"dev": "ts-node-dev --transpile-only src/server.ts"}}\n',
         "tsconfig.json": '{"compilerOptions": {"module": "commonjs", "target": "es2022", "esModuleInterop": true, '
                          '"skipLibCheck": true, "types": ["node"]}}\n',
         "src/server.ts": "import * as dotenv from 'dotenv'\nimport Fastify from 'fastify'\nimport appRouter from './router'\n"
                          "dotenv.config()\n\nconst fastify = Fastify()\n\nfastify.register(appRouter)\n\n"
                          "fastify.listen({ port: Number(process.env.PORT!) }, () => {\n"
                          "  console.log('Server on port ' + Number(process.env.PORT!))\n})\n",
         "src/router.ts": "import { FastifyInstance } from 'fastify'\n\nexport default async (app: FastifyInstance) => {\n"
                          "  app.get('/', async () => 'ok')\n}\n",
         ".env": 'PORT=%P\nDATABASE_URL="postgresql://root:x@localhost:%D/api"\n'}, second=True)
# A shop in services, each with a package of its own.
untuned("Fastify, a workspace's dev by tsx watch", "npm run dev --workspace=order-service",
        {"package.json": '{"name": "shop", "private": true, "workspaces": ["apps/*"]}\n',
         "apps/order-service/package.json": '{"name": "order-service", "version": "1.0.0", "type": "module", "scripts": '
                                            '{"dev": "tsx watch src/index.ts"}}\n',
         "apps/order-service/src/index.ts": 'import Fastify from "fastify";\n\nconst fastify = Fastify();\n\n'
                                            'fastify.get("/health", (request, reply) => {\n'
                                            '  return reply.status(200).send({ status: "ok", uptime: process.uptime() });\n'
                                            "});\n\nconst start = async () => {\n  try {\n"
                                            "    await fastify.listen({ port: %P });\n"
                                            '    console.log("Order service is running on port %P");\n  } catch (err) {\n'
                                            "    fastify.log.error(err);\n    process.exit(1);\n  }\n};\nstart();\n"})
# A page's own server, called in the last line of its file.
untuned("Express, webServer({port: ...}) at the file's end", "node server/web/index.js",
        {"server/web/index.js": "const express = require('express');\nconst { createServer } = require('http');\n\n"
                                "function webServer(config) {\n    const app = express();\n"
                                "    const useSsl = Boolean(config.ssl);\n\n"
                                "    app.use('/api', (req, res) => res.json({ ok: true }));\n"
                                "    app.use(express.static(`${__dirname}/../../dist`));\n\n    // serve server on port\n"
                                "    createServer(app).listen(config.port, () => {\n"
                                "       const scheme = useSsl ? 'https' : 'http';\n"
                                "       console.log(`Web Server started at ${scheme}://localhost:${config.port}/`);\n    });\n"
                                "}\n\nwebServer({port:%P});\n\n/*module.exports = webServer*/\n",
         "dist/index.html": "<!doctype html>\n"})
# A runner of tests in the browser, which is told its settings' file.
learned("connect, config.port of require(argv[2]) || 3100", "node bin/runner.js test/runner.config.js",
        {"bin/runner.js": "#!/usr/bin/env node\nlet path = require('path')\nlet http = require('http')\n"
                          "let connect = require('connect')\nlet serveStatic = require('serve-static')\n\n"
                          "let config = Object.assign({\n  appRoot: 'src', // path of the application's code\n"
                          "  testDependencies: [],\n}, require(path.join(process.cwd(), process.argv[2])))\n"
                          "let appRoot = path.resolve(process.cwd(), config.appRoot)\n\nlet app = connect()\n"
                          "let server = http.createServer(app).listen(config.port || 3100)\n\n"
                          "app.use('/base', serveStatic(appRoot))\n\n"
                          "server.on('listening', () => console.log('listening on', server.address().port))\n",
         "test/runner.config.js": "module.exports = {\n  appRoot: 'app',\n  port: %P,\n  testDependencies: ['test/setup.js']\n"
                                  "}\n",
         "app/index.html": "<!doctype html>\n", "test/setup.js": "window.tested = true\n"})
# Pages for tests only, with a settings' file of their own.
untuned("vite --config, root below e2e/fixtures", "npx vite --config vite.ui-pages.config.mjs",
        {"package.json": '{"name": "ui", "private": true}\n',
         "vite.ui-pages.config.mjs": "import path from 'node:path';\nimport { fileURLToPath } from 'node:url';\n"
                                     "import { defineConfig } from 'vite';\n\n"
                                     "const __dirname = path.dirname(fileURLToPath(import.meta.url));\n\n"
                                     "/** Serves the pages of the tests. Not used by the build. */\n"
                                     "export default defineConfig({\n"
                                     "  root: path.resolve(__dirname, 'e2e/fixtures/ui-pages'),\n  base: '/',\n"
                                     "  cacheDir: path.resolve(__dirname, '.vite_cache_ui_pages'),\n  server: {\n"
                                     "    host: '127.0.0.1',\n    port: %P,\n    strictPort: true,\n  },\n});\n",
         "e2e/fixtures/ui-pages/index.html": "<!doctype html><title>pages</title>\n"})
# A game with a server of its own behind the page's.
untuned("Vite, proxy of /ws and VITE_API_TARGET", "npm run dev",
        {"package.json": '{"name": "game", "type": "module", "private": true, "scripts": {"dev": "vite"}}\n',
         "vite.config.ts": 'import { defineConfig } from "vite";\n\nexport default defineConfig(({ command }) => {\n'
                           '  return {\n    cacheDir: ".vite",\n    define: { __DEV_SERVER__: command === "serve" },\n'
                           '    server: {\n      port: %P,\n      strictPort: true,\n      proxy: {\n        "/ws": {\n'
                           '          target: (\n            process.env.VITE_API_TARGET ?? "http://127.0.0.1:%D"\n'
                           '          ).replace(/^http/, "ws"),\n          ws: true,\n        },\n'
                           '        "/api": process.env.VITE_API_TARGET ?? "http://127.0.0.1:%D",\n      },\n    },\n'
                           "    build: { sourcemap: false },\n  };\n});\n",
         "index.html": "<!doctype html><title>game</title><script type=module src=/src/main.ts></script>\n",
         "src/main.ts": "document.title = 'on';\n"}, second=True)
# One of sixteen services, which a script made all alike.
untuned("nest start --watch, process.env.PORT || a number", "npm run start:dev --prefix services/auth",
        {"services/auth/package.json": '{"name": "@shop/auth", "version": "1.0.0", "private": true, "scripts": {"start:dev": '
                                       '"nest start --watch"}}\n',
         "services/auth/nest-cli.json": '{"collection": "@nestjs/schematics", "sourceRoot": "src"}\n',
         "services/auth/tsconfig.json": '{\n  "extends": "../../tsconfig.json",\n  "compilerOptions": {\n'
                                        '    "module": "commonjs",\n    "emitDecoratorMetadata": true,\n'
                                        '    "experimentalDecorators": true,\n    "target": "ES2022",\n'
                                        '    "outDir": "./dist",\n    "rootDir": "./src",\n    "types": ["node"],\n'
                                        '    "skipLibCheck": true\n  },\n  "include": ["src"]\n}\n',
         "tsconfig.json": '{"compilerOptions": {"strict": false}}\n',
         "services/auth/.env.example": "PORT=%P\nNODE_ENV=development\n",
         "services/auth/src/app.module.ts": "import { Controller, Get, Module } from '@nestjs/common';\n\n@Controller()\n"
                                            "export class AppController {\n  @Get('health')\n  getHealth() {\n"
                                            "    return { status: 'OK', service: 'auth' };\n  }\n}\n\n@Module({\n"
                                            "  imports: [],\n  controllers: [AppController],\n  providers: [],\n})\n"
                                            "export class AppModule {}\n",
         "services/auth/src/main.ts": "import { NestFactory } from '@nestjs/core';\nimport { AppModule } from './app.module';\n"
                                      "\nasync function bootstrap() {\n  const app = await NestFactory.create(AppModule);\n"
                                      "  const port = process.env.PORT || %P;\n  await app.listen(port);\n"
                                      "  console.log(`auth service is running on: http://localhost:${port}`);\n}\n"
                                      "bootstrap();\n"})
# A page for pupils, reloaded as it is written.
untuned("npm run dev, live-server public --port=", "npm run dev",
        {"package.json": '{\n  "name": "learn",\n  "main": "src/js/app.js",\n  "scripts": {\n'
                         '    "dev": "live-server public --port=%P --no-browser",\n'
                         '    "start": "live-server public --port=%P"\n  }\n}\n',
         "public/index.html": "<!doctype html><title>learn</title>\n", "src/js/app.js": "document.title = 'on';\n"})
# A stand-in for a chat's API, for tests from end to end.
untuned("node, FAKE_CHAT_PORT || a number", "node e2e/fake-chat.mjs",
        {"e2e/fake-chat.mjs": '// It keeps what it gets, and hands it out at /__sent.\nimport http from "node:http";\n\n'
                              "const PORT = Number(process.env.FAKE_CHAT_PORT || %P);\n\n"
                              "/** @type {{path: string, method: string}[]} */\nconst sent = [];\n\nhttp\n"
                              "  .createServer((req, res) => {\n"
                              '    if (req.url === "/__sent") return res.end(JSON.stringify(sent));\n'
                              '    if (req.url === "/__reset") sent.length = 0;\n'
                              '    else sent.push({ path: req.url, method: req.method });\n    res.end("{}");\n  })\n'
                              '  .listen(PORT, "127.0.0.1", () => console.log(`fake server on ${PORT}`));\n'})
# A bot with a page for its figures beside it.
untuned("tinyhttp, host after the callback", "node --import tsx src/index.ts",
        {"package.json": '{"name": "bot", "type": "module", "private": true}\n',
         "src/index.ts": "import { App } from '@tinyhttp/app';\nimport { register } from 'prom-client';\n\n"
                         "const server = new App();\nserver.get('/metrics', async (_req, res) => {\n"
                         "\tconst metrics = await register.metrics();\n\tres.setHeader('Content-Type', register.contentType);\n"
                         "\tres.send(metrics);\n});\nserver.get('/health', (_req, res) => res.send({ status: 'ok' }));\n\n"
                         "const port = process.env.PORT ? Number.parseInt(process.env.PORT, 10) : %P;\n\nserver.listen(\n"
                         "\tport,\n\t() => {\n\t\tconsole.log(`Server started at http://localhost:${port}`);\n\t},\n"
                         "\t'0.0.0.0',\n);\n"})
# An API of a course: another port for tests, by ENV.
untuned("tsc-watch, SERVER_PORT or TEST_PORT by ENV", "npm run watch",
        {"package.json": '{"name": "storefront", "private": true, "scripts": {"watch": "tsc-watch --outDir ./dist --onSuccess '
                         '\\"node ./dist/server.js\\""}}\n',
         "tsconfig.json": '{"compilerOptions": {"module": "commonjs", "target": "es2022", "esModuleInterop": true, '
                          '"skipLibCheck": true, "types": ["node"], "rootDir": "src", "outDir": "dist"}, "include": ["src"]}\n',
         "src/server.ts": 'import dotenv from "dotenv";\nimport { createServer } from "http";\n\ndotenv.config();\n\n'
                          'const app = createServer((_req, res) => res.end("<h2>Home Page</h2>"));\n\n'
                          "const port = process.env.SERVER_PORT || 1000;\nconst testPort = process.env.TEST_PORT;\n\n"
                          'if (process.env.ENV === "test") {\n  app.listen(testPort, () => {\n'
                          "    console.log(`server running on test port ${testPort}...\\n`);\n  });\n} else\n"
                          "  app.listen(port, () => {\n    console.log(`server running on port ${port}...\\n`);\n  });\n\n"
                          "export default app;\n",
         ".env": "ENV=dev\nTEST_PORT=%D\nSERVER_PORT=%P\nPOSTGRES_HOST=127.0.0.1\n"}, second=True)
# Mutants of a service, each behind a proxy for as long as the tests run.
untuned("ThreadingHTTPServer, args.port beside --target-url",
        [PYTHON, "run_mutants.py", "--suite", "sleep 120", "--target-url", "http://localhost:%D/api/v1"],
        {"run_mutants.py": "import argparse\nimport shlex\nimport subprocess\nimport threading\n"
                           "from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer\n\n"
                           'MUTANTS = [("M1", "total_zero"), ("M2", "wrong_status")]\n\n\n'
                           'class MutationProxy(BaseHTTPRequestHandler):\n    target = ""\n    mutation = ""\n\n'
                           "    def do_GET(self):\n"
                           '        self.send_response(200 if self.mutation != "wrong_status" else 500)\n'
                           "        self.end_headers()\n\n\ndef main() -> int:\n    parser = argparse.ArgumentParser()\n"
                           '    parser.add_argument("--suite", required=True)\n'
                           '    parser.add_argument("--target-url", default="http://localhost:8080/api/v1")\n'
                           '    parser.add_argument("--port", type=int, default=%P)\n    args = parser.parse_args()\n\n'
                           "    detected = 0\n    for mutant_id, mutation in MUTANTS:\n"
                           "        MutationProxy.target = args.target_url\n        MutationProxy.mutation = mutation\n"
                           '        server = ThreadingHTTPServer(("127.0.0.1", args.port), MutationProxy)\n'
                           "        thread = threading.Thread(target=server.serve_forever, daemon=True)\n"
                           "        thread.start()\n        try:\n"
                           "            process = subprocess.run(shlex.split(args.suite))\n"
                           "            detected += process.returncode != 0\n"
                           "            print(f\"{mutant_id}: {'detected' if process.returncode else 'lives'}\")\n"
                           "        finally:\n            server.shutdown()\n            server.server_close()\n"
                           '    return 0 if detected == len(MUTANTS) else 1\n\n\nif __name__ == "__main__":\n'
                           "    raise SystemExit(main())\n"}, second=True)
# An echo, from a course: the port is a variable of the main part.
untuned("asyncio.start_server, run_server(server_addr, server_port)", py("tcp_server.py"),
        {"tcp_server.py": "import asyncio\n\n\nasync def handle_echo(reader, writer) -> None:\n"
                          "    while data := await reader.read(100):\n        writer.write(data)\n"
                          "        await writer.drain()\n    writer.close()\n    await writer.wait_closed()\n\n\n"
                          "async def run_server(server_addr, server_port) -> None:\n"
                          "    server = await asyncio.start_server(handle_echo, server_addr, server_port)\n"
                          '    async with server:\n        await server.serve_forever()\n\n\nif __name__ == "__main__":\n'
                          "    # Define server address and port\n    server_addr = 'localhost'\n    server_port = %P\n\n"
                          '    # Run TCP server\n    print("===== TCP server =====")\n    try:\n'
                          "        asyncio.run(run_server(server_addr, server_port))\n    except KeyboardInterrupt:\n"
                          '        print("Closed")\n'})
# An agent for calls, with a page that says it lives.
untuned('HTTPServer for health, os.getenv("PORT") before an agent', py("agent.py dev"),
        {"agent.py": "import logging\nimport os\nimport sys\nimport threading\nimport time\n"
                     "from http.server import BaseHTTPRequestHandler, HTTPServer\n\nfrom dotenv import load_dotenv\n\n"
                     'load_dotenv(".env.local")\nlogging.basicConfig(level=logging.INFO)\nlogger = logging.getLogger("agent")\n'
                     '\nif __name__ == "__main__":\n    port = int(os.getenv("PORT", "%P"))\n\n'
                     "    class Handler(BaseHTTPRequestHandler):\n        def do_GET(self):\n"
                     "            self.send_response(200)\n            self.end_headers()\n"
                     '            self.wfile.write(b"OK")\n\n        def log_message(self, *args):\n            pass\n\n'
                     '    httpd = HTTPServer(("0.0.0.0", port), Handler)\n'
                     '    logger.info(f"Health server running on port {port}")\n\n'
                     "    threading.Thread(target=httpd.serve_forever, daemon=True).start()\n\n"
                     '    logger.info("Starting agent for %s...", os.environ["MEDIA_URL"])\n'
                     '    if "download-files" not in sys.argv:\n        time.sleep(120)\n',
         ".env.local": "MEDIA_URL=ws://127.0.0.1:%D\nMEDIA_API_KEY=devkey\n"}, second=True)
# A host for tests of a browser, which sends one to another port.
untuned("HTTPServer, sys.argv[1] and --redirect-base", py("tools/host-server.py %P --redirect-base http://127.0.0.1:%D"),
        {"tools/host-server.py": "#!/usr/bin/env python3\nimport sys\n"
                                 "from http.server import BaseHTTPRequestHandler, HTTPServer\n\n_REDIRECT_BASE = None\n\n\n"
                                 "class Handler(BaseHTTPRequestHandler):\n    def do_GET(self):\n"
                                 "        self.send_response(302 if _REDIRECT_BASE else 204)\n        if _REDIRECT_BASE:\n"
                                 '            self.send_header("Location", _REDIRECT_BASE + self.path)\n'
                                 "        self.end_headers()\n\n    def log_message(self, fmt, *args):\n        pass\n\n\n"
                                 'if __name__ == "__main__":\n'
                                 "    # Usage: host-server.py <port> [--tls <cert.pem> <key.pem>] [--redirect-base "
                                 "<scheme://host:port>]\n    port = int(sys.argv[1]) if len(sys.argv) > 1 else 18081\n"
                                 '    if "--redirect-base" in sys.argv:\n'
                                 '        _REDIRECT_BASE = sys.argv[sys.argv.index("--redirect-base") + 1]\n'
                                 '    httpd = HTTPServer(("0.0.0.0", port), Handler)\n    if "--tls" in sys.argv:\n'
                                 '        import ssl\n\n        i = sys.argv.index("--tls")\n'
                                 "        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)\n"
                                 "        ctx.load_cert_chain(certfile=sys.argv[i + 1], keyfile=sys.argv[i + 2])\n"
                                 "        httpd.socket = ctx.wrap_socket(httpd.socket, server_side=True)\n"
                                 "    httpd.serve_forever()\n"}, second=True)
# A game for many: the rooms are told of every move.
untuned("aiohttp, Socket.IO attached, run_app within try", py("server.py"),
        {"server.py": "import socketio\nfrom aiohttp import web\n\n"
                      "sio = socketio.AsyncServer(async_mode='aiohttp', cors_allowed_origins='*')\napp = web.Application()\n"
                      "sio.attach(app)\n\nplayers = {}\n\n\n@sio.event\ndef connect(sid, environ):\n"
                      "    players[sid] = {'posx': 0, 'posy': 0}\n\n\n@sio.event\nasync def playermovement(sid, data):\n"
                      "    players[sid].update(data)\n    await sio.emit('setplayermovement', data, room='allplayers')\n\n\n"
                      "if __name__ == '__main__':\n    try:\n        web.run_app(app, port=%P)\n    except KeyboardInterrupt:\n"
                      "        for i in players:\n            sio.disconnect(i)\n"})
# A page over a model, which logs what went wrong and ends.
untuned("aiohttp, PORT, any exception logged", py("main.py"),
        {"main.py": "import logging\nimport os\n\nfrom aiohttp import web\n\nlogging.basicConfig(level=logging.INFO)\n"
                    'app = web.Application()\n\n\nasync def index(request):\n    return web.FileResponse("index.html")\n\n\n'
                    'def main():\n    try:\n        app.router.add_get("/", index)\n'
                    '        app.router.add_static("/static", "./static")\n\n        # Start the web server\n'
                    '        port = int(os.environ.get("PORT", %P))\n        logging.info(f"Starting server on port {port}")\n'
                    "        web.run_app(app, port=port)\n\n    except Exception as e:\n"
                    '        logging.error(f"Failed to start the server: {e}")\n\n\nif __name__ == "__main__":\n    main()\n',
         "index.html": "<!doctype html>\n", "static/app.js": "document.title = 'on';\n"})
# A start file that first looks whether all packages are there.
untuned("uvicorn.run after ensure(), PORT and RELOAD", py("run.py"),
        {"run.py": "import importlib.util\nimport subprocess\nimport sys\n\n"
                   'REQUIRED = {"fastapi": "fastapi", "uvicorn": "uvicorn"}\n\n\ndef ensure(required):\n'
                   "    need = [package for module, package in required.items() if importlib.util.find_spec(module) is None]\n"
                   '    if need:\n        print("[bootstrap] installing:", need)\n'
                   '        subprocess.check_call([sys.executable, "-m", "pip", "install", "-U", *need])\n    else:\n'
                   '        print("[bootstrap] all dependencies present")\n\n\ndef run():\n    ensure(REQUIRED)\n'
                   '    import os\n    import uvicorn\n    host = os.getenv("HOST", "0.0.0.0")\n'
                   '    port = int(os.getenv("PORT", "%P"))\n'
                   '    reload_flag = os.getenv("RELOAD", "0") in ("1", "true", "True")\n'
                   '    uvicorn.run("app.main:app", host=host, port=port, reload=reload_flag)\n\n\nif __name__ == "__main__":\n'
                   "    run()\n",
         "app/__init__.py": "", "app/main.py": "from fastapi import FastAPI\n\napp = FastAPI()\n"}, environment={"RELOAD": "1"})
# A form that asks for a picture: a script sources the settings first.
untuned("run.sh, source .env, flask run --port=", "bash run.sh",
        {"run.sh": "#!/bin/bash\n\nset -a\nsource ./.env\nset +a\n\nexport FLASK_DEBUG=1\nexport FLASK_APP=app.py\n"
                   "/usr/bin/python3 -m flask run --port=%P\n",
         "app.py": "import os\n\nfrom flask import Flask\n\napp = Flask(__name__)\n\n\n@app.route('/')\ndef index():\n"
                   "    return os.environ['DATABASE_URL']\n",
         ".env": "DATABASE_URL=postgresql://web:x@localhost:%D/web\nSECRET_KEY=x\n"}, second=True)
# A backend as a package, whose factory takes a settings' file.
untuned('FLASK_APP="backend:create_app(...)" flask run --no-reload', "bash bin/start.sh",
        {"bin/start.sh": "#!/bin/bash\n"
                         "PYTHONPATH=. FLASK_APP=\"backend:create_app('config.py')\" FLASK_DEBUG=1 /usr/bin/python3 -m flask "
                         "run --port %P  --host=0.0.0.0 --no-reload\n",
         "backend/__init__.py": "from flask import Flask\n\n\ndef create_app(config_file):\n    app = Flask(__name__)\n"
                                "    app.config.from_pyfile(config_file)\n    return app\n",
         "backend/config.py": "SECRET_KEY = 'x'\nSQLALCHEMY_DATABASE_URI = 'sqlite:///app.db'\n"})
# A gateway's other end: the port is part of an address.
learned("websockets, urlsplit(REPLY_WS_ENDPOINT).port", py("reply_service/main.py"),
        {"reply_service/main.py": "import asyncio\nimport logging\nimport os\nfrom urllib.parse import urlsplit\n\n"
                                "import websockets\n\nlogging.basicConfig(level=logging.INFO)\n"
                                'logger = logging.getLogger("reply")\n\n\nasync def handle_socket(websocket, path=None):\n'
                                "  async for message in websocket:\n    await websocket.send(message)\n\n\n"
                                "def _parse_endpoint(url: str):\n  parsed = urlsplit(url)\n"
                                '  host = parsed.hostname or "0.0.0.0"\n'
                                '  port = parsed.port or (443 if parsed.scheme == "wss" else 8080)\n  return host, port\n\n\n'
                                'async def main():\n  endpoint = os.getenv("REPLY_WS_ENDPOINT", "ws://0.0.0.0:8080/ws")\n'
                                "  host, port = _parse_endpoint(endpoint)\n"
                                '  logger.info("Listening for gateway on %s (host=%s port=%s)", endpoint, host, port)\n'
                                "  server = await websockets.serve(\n    handle_socket,\n    host=host,\n    port=port,\n"
                                "    max_size=20 * 1024 * 1024,\n    ping_interval=20,\n    ping_timeout=20,\n  )\n"
                                '  await server.wait_closed()\n\n\nif __name__ == "__main__":\n  asyncio.run(main())\n'},
        environment={"REPLY_WS_ENDPOINT": "ws://127.0.0.1:%P/ws"})
# A forum for a group, started by a file beside manage.py.
untuned("Django, runserver's port as a word in a list", py("start.py"),
        {**DJANGO,
         "start.py": "import os\nfrom django.core.management import execute_from_command_line\ndef main():\n"
                     "    print('version: %s\\n\\nthe server starts...' % os.getenv('FORUM_VERSION','none'))\n"
                     "    os.environ.setdefault('DJANGO_SETTINGS_MODULE', 'settings')\n"
                     '    execute_from_command_line(["manage.py", "runserver","%P","--noreload"])\n'
                     "if __name__ == '__main__':\n    main()\n"})
# A page over measurements, beside a window: it says in its log what failed.
learned("Java, HttpServer, prefs.restPort.get(), error logged", "java -cp out weather.Main",
        {"src/weather/Main.java": "package weather;\n\npublic class Main {\n"
                                  "    public static void main(String[] args) throws Exception {\n"
                                  '        AppPrefs prefs = new AppPrefs("prefs.properties");\n'
                                  "        new RESTServer(prefs).launch();\n        Thread.sleep(120000);\n    }\n}\n",
         "src/weather/AppPrefs.java": "package weather;\n\nimport java.io.FileReader;\nimport java.io.IOException;\n"
                                      "import java.util.Properties;\nimport java.util.function.Supplier;\n\nclass AppPrefs {\n"
                                      "    final Supplier<Boolean> enableRest;\n    final Supplier<Integer> restPort;\n\n"
                                      "    AppPrefs(String file) throws IOException {\n"
                                      "        Properties values = new Properties();\n"
                                      "        try (FileReader reader = new FileReader(file)) {\n"
                                      "            values.load(reader);\n        }\n"
                                      '        enableRest = () -> Boolean.parseBoolean(values.getProperty("enableRest", '
                                      '"true"));\n'
                                      '        restPort = () -> Integer.parseInt(values.getProperty("restPort", "4567"));\n'
                                      "    }\n}\n",
         "src/weather/RESTServer.java": "package weather;\n\nimport com.sun.net.httpserver.HttpServer;\n"
                                        "import java.io.IOException;\nimport java.net.InetSocketAddress;\n"
                                        "import java.util.logging.Level;\nimport java.util.logging.Logger;\n\n"
                                        "class RESTServer {\n"
                                        "    private static final Logger logger = "
                                        "Logger.getLogger(RESTServer.class.getName());\n    private final AppPrefs prefs;\n"
                                        "    private HttpServer server;\n\n    RESTServer(AppPrefs prefs) {\n"
                                        "        this.prefs = prefs;\n    }\n\n    synchronized void launch() {\n"
                                        "        if (!prefs.enableRest.get()) {\n"
                                        '            logger.info("REST Services are disabled");\n            return;\n'
                                        "        }\n        int restPort = prefs.restPort.get();\n        try {\n"
                                        "            server = HttpServer.create(new InetSocketAddress(restPort), 0);\n"
                                        '            server.createContext("/v1/action/info", exchange -> exchange.close());\n'
                                        "            server.setExecutor(null);\n            server.start();\n"
                                        "        } catch (IOException ex) {\n"
                                        '            logger.log(Level.WARNING, "REST Services failed", ex);\n        }\n    }\n'
                                        "}\n",
         "prefs.properties": "enableRest=true\nrestPort=%P\nunits=metric\n"},
        build=["javac", "-d", "out", "src/weather/Main.java", "src/weather/AppPrefs.java", "src/weather/RESTServer.java"])
# A tunnel from plain sockets to web sockets.
untuned('Java, ServerSocket, System.getProperty("port") beside ws://', "java -Dport=%P -cp target/classes tunnel.SocketProxy",
        {"src/main/java/tunnel/SocketProxy.java": "package tunnel;\n\nimport java.io.IOException;\n"
                                                  "import java.net.ServerSocket;\nimport java.net.Socket;\n"
                                                  "import java.net.URI;\n\npublic class SocketProxy implements Runnable {\n\n"
                                                  "    static Socket newSocket() throws IOException {\n"
                                                  '        URI target = URI.create("ws://127.0.0.1:%D/websocket/ssh");\n'
                                                  "        return new Socket(target.getHost(), target.getPort());\n    }\n\n"
                                                  "    public static void main(String[] args) throws Throwable {\n"
                                                  "        try (final ServerSocket ss = new "
                                                  'ServerSocket(Integer.parseInt(System.getProperty("port", "9001")))) {\n'
                                                  "            while (!Thread.interrupted()) {\n"
                                                  "                final Socket s = ss.accept();\n"
                                                  '                System.out.println("accepted");\n'
                                                  "                new Thread(new SocketProxy(s)).start();\n            }\n"
                                                  "        }\n    }\n\n    private final Socket s;\n\n"
                                                  "    SocketProxy(final Socket s) {\n        this.s = s;\n    }\n\n"
                                                  "    @Override\n    public void run() {\n"
                                                  "        try (Socket to = newSocket()) {\n"
                                                  "            s.getInputStream().transferTo(to.getOutputStream());\n"
                                                  "        } catch (IOException e) {\n            e.printStackTrace();\n"
                                                  "        }\n    }\n}\n"},
        build=["javac", "-d", "target/classes", "src/main/java/tunnel/SocketProxy.java"], second=True)
# Queries over a network: the port from the environment, and few words when it fails.
untuned('Java, System.getenv("NETWORK_PORT"), exit(-1)', "java -cp bin NetworkServer",
        {"src/NetworkServer.java": "import java.io.IOException;\nimport java.net.ServerSocket;\nimport java.net.Socket;\n"
                                   "import java.text.SimpleDateFormat;\nimport java.util.Calendar;\n\n"
                                   "public class NetworkServer {\n   private ServerSocket myServerSocket;\n"
                                   "   private boolean ServerOn = false;\n\n   public NetworkServer() {\n"
                                   '      System.out.println(System.getenv("NETWORK_PORT"));\n      try {\n'
                                   "         myServerSocket = new "
                                   'ServerSocket(Integer.parseInt(System.getenv("NETWORK_PORT")));\n         ServerOn = true;\n'
                                   "      } catch (IOException ioe) {\n"
                                   '         System.out.println("Could not create server socket");\n         System.exit(-1);\n'
                                   "      }\n\n"
                                   "      SimpleDateFormat formatter = new SimpleDateFormat(\"E yyyy.MM.dd 'at' hh:mm:ss a "
                                   'zzz");\n'
                                   '      System.out.println("It is now : " + '
                                   "formatter.format(Calendar.getInstance().getTime()));\n\n      while (ServerOn) {\n"
                                   "         try (Socket clientSocket = myServerSocket.accept()) {\n"
                                   "            clientSocket.getOutputStream().write('0');\n"
                                   "         } catch (IOException ioe) {\n            ioe.printStackTrace();\n         }\n"
                                   "      }\n   }\n\n   public static void main(String[] args) {\n      new NetworkServer();\n"
                                   "   }\n}\n"},
        environment={"NETWORK_PORT": "%P"}, build=["javac", "-d", "bin", "src/NetworkServer.java"])
# A game of creatures in a terminal, with an API in parallel.
learned("Java, HttpServer on a PORT, a console beside it", "java -cp out Main",
        {"src/Main.java": "import java.util.Scanner;\n\npublic class Main {\n    public static void main(String[] args) {\n"
                          "        Thread web = new Thread(() -> {\n            try {\n"
                          "                new GameServer().start();\n            } catch (Exception e) {\n"
                          '                System.err.println("[web] the server did not start: " + e.getMessage());\n'
                          "            }\n        });\n        web.setDaemon(true);\n        web.start();\n\n"
                          '        System.out.println("1. Trainers\\n2. Creatures\\n0. Exit");\n'
                          "        Scanner input = new Scanner(System.in);\n"
                          '        while (input.hasNextLine() && !input.nextLine().equals("0")) {\n'
                          '            System.out.println("?");\n        }\n    }\n}\n',
         "src/GameServer.java": "import com.sun.net.httpserver.HttpExchange;\nimport com.sun.net.httpserver.HttpServer;\n"
                                "import java.io.IOException;\nimport java.net.InetSocketAddress;\n\npublic class GameServer {\n"
                                "\n    private static final int PORT = %P;\n\n    public void start() throws IOException {\n"
                                "        HttpServer server = HttpServer.create(new InetSocketAddress(PORT), 0);\n\n"
                                '        server.createContext("/api/trainers",  this::handle);\n'
                                '        server.createContext("/api/creatures", this::handle);\n'
                                "        server.setExecutor(null);\n        server.start();\n"
                                '        System.out.println("[web] http://localhost:" + PORT);\n    }\n\n'
                                "    private void handle(HttpExchange exchange) throws IOException {\n"
                                "        exchange.sendResponseHeaders(204, -1);\n        exchange.close();\n    }\n}\n"},
        build=["javac", "-d", "out", "src/Main.java", "src/GameServer.java"])
# A store of receipts: a flag's default, and a server that another package makes.
go_project("Go, server.NewServer(*addr, s) in a goroutine",
        {"cmd/server/main.go": 'package main\n\nimport (\n\t"flag"\n\t"log"\n\t"os"\n\t"os/signal"\n\t"syscall"\n\n'
                               '\t"shop/internal/server"\n)\n\nfunc main() {\n'
                               '\taddr := flag.String("addr", ":%P", "listen address")\n\tflag.Parse()\n\n'
                               "\tsrv := server.NewServer(*addr, map[string]string{})\n\n\tgo func() {\n"
                               '\t\tlog.Printf("receipts at %s", *addr)\n'
                               '\t\tif err := srv.ListenAndServe(); err != nil && err.Error() != "http: Server closed" {\n'
                               '\t\t\tlog.Fatalf("server error: %v", err)\n\t\t}\n\t}()\n\n\tquit := make(chan os.Signal, 1)\n'
                               "\tsignal.Notify(quit, syscall.SIGINT, syscall.SIGTERM)\n\t<-quit\n"
                               '\tlog.Println("shutting down")\n\tsrv.Close()\n}\n',
         "internal/server/server.go": 'package server\n\nimport "net/http"\n\n'
                                      "func NewServer(addr string, receipts map[string]string) *http.Server {\n"
                                      "\tmux := http.NewServeMux()\n"
                                      '\tmux.HandleFunc("/receipts/", func(w http.ResponseWriter, r *http.Request) {\n'
                                      "\t\tw.Write([]byte(receipts[r.URL.Path]))\n\t})\n"
                                      "\treturn &http.Server{Addr: addr, Handler: mux}\n}\n"})
# Rooms for a chat: the flag is a variable of the package.
untuned("gorilla/mux, var addr = flag.String", "./shop",
        {"main.go": 'package main\n\nimport (\n\t"flag"\n\t"log"\n\t"net/http"\n\n\t"github.com/gorilla/mux"\n)\n\n'
                    'var addr = flag.String("addr", ":%P", "http service address")\n\n'
                    'func serveHome(w http.ResponseWriter, r *http.Request) {\n\tlog.Println(r.URL)\n\tif r.Method != "GET" {\n'
                    '\t\thttp.Error(w, "Method not allowed", 405)\n\t\treturn\n\t}\n\thttp.ServeFile(w, r, "home.html")\n}\n\n'
                    'func main() {\n\tflag.Parse()\n\n\trouter := mux.NewRouter()\n\trouter.HandleFunc("/", serveHome)\n'
                    '\trouter.HandleFunc("/ws/{room}", func(w http.ResponseWriter, r *http.Request) {\n'
                    '\t\tlog.Println(mux.Vars(r)["room"])\n\t})\n\thttp.Handle("/", router)\n'
                    '\terr := http.ListenAndServe(*addr, nil)\n\tif err != nil {\n\t\tlog.Fatal("ListenAndServe: ", err)\n\t}\n'
                    "}\n",
         "home.html": "<!doctype html>\n"}, build=GOPATH_BUILD)
# A watcher of events, which settles its port before main() begins.
untuned("Go, port in init(), panic(ListenAndServe)", "go run .",
        {"main.go": 'package main\n\nimport (\n\t"log"\n\t"net/http"\n\t"os"\n)\n\nvar (\n\tport string\n)\n\nfunc init() {\n'
                    '\tif port = os.Getenv("PORT"); port == "" {\n'
                    "\t\tlog.Println(\"'PORT' can be set in the environment, we listen on port %P\")\n\t\tport = \"%P\"\n\t}\n"
                    "}\n\nfunc helloworld() {\n"
                    '\thttp.Handle("/", http.HandlerFunc(func(resp http.ResponseWriter, req *http.Request) {\n'
                    '\t\tresp.Write([]byte("This is the watcher of events."))\n\t}))\n\n'
                    '\tpanic(http.ListenAndServe(":"+port, nil))\n}\n\nfunc main() {\n\tgo watch()\n\thelloworld()\n}\n',
         "watch.go": 'package main\n\nimport "time"\n\nfunc watch() {\n\tfor range time.Tick(time.Minute) {\n\t}\n}\n'})
# A bot for the weather: a server beside it, whose error ends all in good order.
go_project("Go, ListenAndServe in a goroutine, stop() of a context",
        {"cmd/server/main.go": 'package main\n\nimport (\n\t"context"\n\t"fmt"\n\t"log"\n\t"net/http"\n\t"os"\n\t"os/signal"\n'
                               '\t"syscall"\n\t"time"\n)\n\nfunc main() {\n'
                               "\tctx, stop := signal.NotifyContext(context.Background(), syscall.SIGINT, syscall.SIGTERM)\n"
                               "\tdefer stop()\n\n\tpingDone := make(chan struct{})\n\tgo func() {\n\t\tdefer close(pingDone)\n"
                               '\t\tlog.Printf("starting pinger")\n\t\t<-ctx.Done()\n\t}()\n\n\tvar port string\n'
                               '\tif port = os.Getenv("PORT"); port == "" {\n\t\tport = "%P"\n\t}\n\n'
                               '\tsrv := &http.Server{Addr: fmt.Sprintf(":%s", port)}\n\tgo func() {\n'
                               '\t\tlog.Printf("serving HTTP on :%s", port)\n\n'
                               "\t\tif err := srv.ListenAndServe(); err != nil && err != http.ErrServerClosed {\n"
                               '\t\t\tlog.Printf("server ended abruptly: %s", err.Error())\n\t\t} else {\n'
                               '\t\t\tlog.Printf("server ended gracefully")\n\t\t}\n\n\t\tstop()\n\t}()\n\n'
                               "\t// Listen for OS interrupt\n\t<-ctx.Done()\n\tstop()\n\n"
                               "\tctx, cancel := context.WithTimeout(context.Background(), 5*time.Second)\n\tdefer cancel()\n"
                               "\tif err := srv.Shutdown(ctx); err != nil {\n\t\tlog.Println(err)\n\t}\n\t<-pingDone\n}\n"})
# A theme's development: the server of PHP, and the build beside it.
untuned("concurrently, php -S of npm run serve beside npm run dev", "npm run devstart",
        {"package.json": '{\n  "name": "theme",\n  "private": true,\n  "scripts": {\n'
                         '    "serve": "php -S localhost:%P -t public/",\n    "build": "node build.mjs",\n'
                         '    "dev": "node --watch build.mjs",\n'
                         '    "devstart": "concurrently \\"npm run serve\\" \\"npm run dev\\""\n  }\n}\n',
         "build.mjs": "import { copyFileSync } from 'node:fs';\n\ncopyFileSync('src/app.css', 'public/app.css');\n",
         "src/app.css": "body {}\n", "public/index.php": "<?php\n\necho 'ok';\n"})
# A second service in PHP beside the main one, whose address its settings hold.
untuned("cd chat-service && php -S", ["sh", "-c", "cd chat-service && exec php -S localhost:%P -t public"],
        {"chat-service/public/index.php": "<?php\n\n$env = parse_ini_file(__DIR__ . '/../.env');\n"
                                          "header('Access-Control-Allow-Origin: ' . $env['ALLOWED_ORIGINS']);\necho '{}';\n",
         "chat-service/.env": "API_KEY=x\nALLOWED_ORIGINS=http://localhost:%D\n",
         "composer.json": '{\n    "name": "album/web",\n    "scripts": {\n        "serve": "php -S localhost:%D -t public"\n'
                          "    }\n}\n"}, second=True)
# A reader of tales, of Sinatra's modular kind, below a library's examples.
untuned("Sinatra::Base, set :port, ENV.fetch(...).to_i", "ruby examples/reader/app.rb",
        {"examples/reader/app.rb": "require 'sinatra/base'\nrequire_relative 'lib/lore'\n\nmodule LoreReader\n"
                                   "  class App < Sinatra::Base\n    set :views, File.join(__dir__, 'views')\n"
                                   "    set :public_folder, File.expand_path('../..', __dir__)\n    set :static, true\n"
                                   "    set :port, ENV.fetch('PORT', %P).to_i\n\n    get('/') { Lore.load.join(\"\\n\") }\n\n"
                                   "    run! if app_file == $PROGRAM_NAME\n  end\nend\n",
         "examples/reader/lib/lore.rb": "module Lore\n  def self.load\n    []\n  end\nend\n"})
# A bot's front, which sends on to the bot at another port.
untuned("Sinatra, configure with PORT and BOT_PORT", "ruby app.rb",
        {"app.rb": "require 'sinatra'\nrequire 'net/http'\n\nconfigure do\n  set :port, ENV[\"PORT\"]\n"
                   "  set :bot_url, \"http://#{ENV[\"BOT_HOST_NAME\"]}:#{ENV[\"BOT_PORT\"]}/bot\"\nend\n\npost '/callback' do\n"
                   "  Net::HTTP.post(URI(settings.bot_url), request.body.read)\n  'OK'\nend\n"},
        environment={"PORT": "%P", "BOT_HOST_NAME": "localhost", "BOT_PORT": "%D"}, second=True)
# A site in Rust, with an INI file that need not be there.
untuned("cargo run, config.ini [server] port", "cargo run --quiet",
        {"Cargo.toml": '[package]\nname = "redirector"\nversion = "0.1.0"\nedition = "2021"\n',
         "src/main.rs": "mod ini;\n\nuse std::io::prelude::*;\nuse std::net::TcpListener;\n\nfn main() {\n"
                        '    let config = ini::load("config.ini").unwrap_or_default();\n\n'
                        '    let bind_address = config.get("server", "addr")\n        .unwrap_or(String::from("0.0.0.0"));\n\n'
                        '    let bind_port = config.get("server", "port")\n'
                        "        .and_then(|text| text.parse().ok()).unwrap_or(7878);\n\n"
                        '    let listener = TcpListener::bind(format!("{}:{}", bind_address, bind_port)).unwrap();\n\n'
                        "    for stream in listener.incoming() {\n"
                        '        let _ = stream.unwrap().write_all(b"HTTP/1.1 204 No Content\\r\\n\\r\\n");\n    }\n}\n',
         "src/ini.rs": "use std::collections::HashMap;\n\n#[derive(Default)]\n"
                       "pub struct Ini(HashMap<(String, String), String>);\n\n"
                       "pub fn load(path: &str) -> std::io::Result<Ini> {\n    let mut ini = Ini::default();\n"
                       "    let mut section = String::new();\n    for line in std::fs::read_to_string(path)?.lines() {\n"
                       "        if line.starts_with('[') {\n"
                       "            section = line.trim_matches(|c| c == '[' || c == ']').to_string();\n"
                       "        } else if let Some((key, value)) = line.split_once('=') {\n"
                       "            ini.0.insert((section.clone(), key.trim().to_string()), value.trim().to_string());\n"
                       "        }\n    }\n    Ok(ini)\n}\n\nimpl Ini {\n"
                       "    pub fn get(&self, section: &str, key: &str) -> Option<String> {\n"
                       "        self.0.get(&(section.to_string(), key.to_string())).cloned()\n    }\n}\n",
         "config.ini": "[server]\naddr = 127.0.0.1\nport = %P\n\n[redirect]\nwebsite = aHR0cHM6Ly9leGFtcGxlLnRlc3Q=\n"})
# A page from a Makefile, by whichever of three programs is there.
untuned("make run, http.server || python || npx serve", "make run",
        {"Makefile": "PORT ?= %P\nBROWSER ?= xdg-open\nGREEN = \\033[32m\nNC = \\033[0m\n\n.PHONY: all run serve help\n\n"
                     'all: help\n\nrun: serve\n\nserve:\n\t@echo "$(GREEN)Starting the server...$(NC)"\n'
                     '\t@echo "http://localhost:$(PORT)"\n'
                     "\t@python3 -m http.server $(PORT) 2>/dev/null || python -m http.server $(PORT) 2>/dev/null || npx serve "
                     '-l $(PORT) 2>/dev/null || (echo "install Python or Node.js" && exit 1)\n\nhelp:\n\t@echo "make run"\n',
         "index.html": "<!doctype html>\n"})
# A script for a cluster's job: the database in the background, then what asks it.
untuned("redis-server --port $PORT in a job's script, &> redis.out", "bash run.sh",
        {"run.sh": "#!/bin/bash\n#COBALT -t 60\n#COBALT -n 1\n\nCONFIG='config.json'\n\n# Start the redis server\nPORT=%P\n"
                   'redis-server --port $PORT --protected-mode no --save "" &> redis.out &\nREDIS=$!\n\n'
                   'echo "Redis started on $HOSTNAME:$PORT"\n\npython3 synthetic.py \\\n\t--redis-host localhost \\\n'
                   "\t--redis-port $PORT \\\n\t--task-count 50\n\nkill $REDIS\n",
         "config.json": "{}\n",
         "synthetic.py": "import argparse\nimport time\n\nparser = argparse.ArgumentParser()\n"
                         "parser.add_argument('--redis-host')\nparser.add_argument('--redis-port', type=int)\n"
                         "parser.add_argument('--task-count', type=int)\nargs = parser.parse_args()\ntime.sleep(120)\n"})

# Drawn at random from public projects a fifth time, by other searches still.
# A game for many, whose settings stand above the server.
untuned("Express and Socket.IO, var config = { port } in the file", "node server.js",
        {"server.js": "var io = require('socket.io');\nvar http = require('http');\nvar express = require('express');\n\n"
                      "var Game = require('./game');\n\nvar config = {\n\tport: %P\n}\n\nvar app = express();\n"
                      "var server = http.createServer(app);\nserver.listen(config.port);\n"
                      "console.log(\"listening on port \", config.port);\n\napp.get('/', function(req, res) {\n"
                      "\tres.sendFile('/index.html', { root: __dirname });\n});\n\nvar game = new Game();\n"
                      "new io.Server(server).on('connection', function(socket) {\n\tgame.join(socket.id);\n});\n",
         "game.js": "module.exports = function() {\n\tthis.players = [];\n"
                    "\tthis.join = function(id) { this.players.push(id); };\n};\n",
         "index.html": "<!doctype html>\n"})
# A receiver of positions from trackers.
untuned("node, net, server.listen(config.PORT, config.HOST)", "npm start",
        {"package.json": '{"name": "tracker", "main": "server.js", "scripts": {"start": "node server.js"}}\n',
         "server.js": "const net = require('net');\nconst config = require('./config/config');\n"
                      "const decode = require('./handlers/decode');\n\nconst server = net.createServer(socket => {\n"
                      "    console.log('Device connected.');\n\n"
                      "    socket.on('data', data => console.log('Parsed:', decode(Buffer.from(data))));\n"
                      "    socket.on('error', error => console.error('Error:', error));\n});\n\n"
                      "server.listen(config.PORT, config.HOST, () => {\n"
                      "    console.log(`Server listening at ${config.HOST}:${config.PORT}`);\n});\n",
         "config/config.js": "module.exports = {\n    PORT: %P,\n    HOST: '0.0.0.0',\n};\n",
         "handlers/decode.js": "module.exports = buffer => ({ codec: buffer[8], records: buffer[9] });\n"})
# An API whose settings have a port for development and one for later.
untuned('Express, process.env.PORT ? ... : require("./config.json").devport', "node server.js",
        {"server.js": "var express = require('express');\nvar app = express();\nvar system = require('./system');\n"
                      'var port = require("./config.json").devport;\n\n'
                      "app.set('port', process.env.PORT ? process.env.PORT : port);\n\napp.use(express.json());\n"
                      "app.use('/api', system.routes);\n\napp.listen(app.get('port'), function() {\n"
                      "\tconsole.log('Server started on port ' + app.get('port'));\n});\n",
         "system/index.js": "exports.routes = require('express').Router();\n"
                            "exports.routes.get('/', function(req, res) { res.json({}); });\n",
         "config.json": '{\n\t"db": "mongodb://localhost/app",\n\t"prodport": 80,\n\t"devport": %P\n}\n'})
# A service of clocks, one worker for each core.
untuned("node, cluster, os.cpus().length workers listen", "node server.js",
        {"server.js": "const cluster = require('cluster');\nconst http = require('http');\n"
                      "const numCPUs = require('os').cpus().length;\nvar url = require(\"url\");\n\n"
                      "const hostname = '127.0.0.1';\nconst port = %P;\n\nif (cluster.isMaster) {\n  // Fork workers.\n"
                      "  for (var i = 0; i < numCPUs; i++) {\n    cluster.fork();\n  }\n\n"
                      "  cluster.on('exit', (worker, code, signal) => {\n"
                      "    console.log(`worker ${worker.process.pid} died`);\n  });\n} else {\n"
                      "  http.createServer((req, res) => {\n"
                      "    res.end(url.parse(req.url).pathname + ' ' + new Date().toISOString());\n"
                      "  }).listen(port, hostname, () => {\n"
                      "    console.log(`Worker ${process.pid} running at http://${hostname}:${port}/`);\n  });\n}\n"})
# An exercise from a school: the argument is a table of pupils.
untuned("node, hostname and port as constants, argv[2] a file", "node 5-http.js database.csv",
        {"5-http.js": "const http = require('http');\nconst fs = require('fs').promises;\n\nconst hostname = '127.0.0.1';\n"
                      "const port = %P;\n\nasync function countStudents(path) {\n"
                      "  const lines = (await fs.readFile(path, 'utf-8')).trim().split('\\n');\n"
                      "  return `Number of students: ${lines.length - 1}`;\n}\n\n"
                      "const app = http.createServer(async (req, res) => {\n"
                      "  res.end(req.url === '/students' ? await countStudents(process.argv[2]) : 'Hello!');\n});\n\n"
                      "app.listen(port, hostname);\n\nmodule.exports = app;\n",
         "database.csv": "firstname,lastname,age,field\nAda,Low,30,CS\n"})
# A shop's API in few long lines.
untuned("Express, await init() above app.listen(process.env.PORT||...)", "npm run dev",
        {"package.json": '{"name": "api", "type": "module", "scripts": {"dev": "node --watch src/server.js"}}\n',
         "src/server.js": 'import "dotenv/config"; import express from "express"; import {init} from "./db.js"; import api '
                          'from "./routes/api.js";\n'
                          "const "
                          'app=express();app.use(express.json());app.get("/api/health",(q,s)=>s.json({ok:true}));app.use("/api"'
                          ',api);\nawait init();app.listen(process.env.PORT||%P,()=>console.log("API on %P"));\n',
         "src/db.js": "export const rows = [];\nexport async function init() { rows.push({ id: 1 }); }\n",
         "src/routes/api.js": 'import { Router } from "express"; import { rows } from "../db.js";\n'
                              'export default Router().get("/rows",(q,s)=>s.json(rows));\n',
         ".env": "DB_FILE=./data.db\nJWT_SECRET=x\n"})
# An API that makes its tables first, and says what failed.
untuned("Express, ensureDb().then(app.listen).catch(process.exit)", "node src/server.js",
        {"package.json": '{"name": "api", "type": "module"}\n',
         "src/server.js": 'import "dotenv/config"; import express from "express"; import routes from "./routes/index.js";\n'
                          'import { ensureDb } from "./models/index.js";\nconst app=express(); app.use(express.json());\n'
                          'app.get("/",(req,res)=>res.json({ok:true,name:"API"}));\napp.use("/",routes);\n'
                          "const port=process.env.PORT||3000;\n"
                          "ensureDb().then(()=>{ app.listen(port,()=>console.log(`API on http://localhost:${port}`)); })\n"
                          '  .catch(err=>{ console.error("database:",err); process.exit(1); });\n',
         "src/models/index.js": "export async function ensureDb() { return process.env.DB_HOST + '/' + process.env.DB_NAME; }\n",
         "src/routes/index.js": 'import { Router } from "express";\nexport default Router();\n',
         ".env": "PORT=%P\nDB_HOST=127.0.0.1\nDB_NAME=shop\n"})
# A sender of letters behind a form, with a server for mail beside it.
untuned('Express, import "dotenv/config", PORT beside SMTP_PORT', "npm start --prefix server",
        {"server/package.json": '{"name": "notify", "type": "module", "scripts": {"start": "node index.js"}}\n',
         "server/index.js": 'import "dotenv/config"; import express from "express"; import { subjectFor } from '
                            '"./emailTemplates.js";\nconst app = express(); app.use(express.json({ limit: "1mb" }));\n'
                            "const PORT = Number(process.env.PORT || %P); const NOTIFY_SECRET = process.env.NOTIFY_SECRET || "
                            '"";\n'
                            'const SMTP_HOST = process.env.SMTP_HOST || ""; const SMTP_PORT = Number(process.env.SMTP_PORT || '
                            '587);\n\napp.post("/notify", (req, res) => {\n'
                            '  if (req.get("x-secret") !== NOTIFY_SECRET) return res.sendStatus(403);\n'
                            "  res.json({ subject: subjectFor(req.body), via: `${SMTP_HOST}:${SMTP_PORT}` });\n});\n\n"
                            "app.listen(PORT, () => console.log(`notify on ${PORT}`));\n",
         "server/emailTemplates.js": "export const subjectFor = ({ type }) => `News: ${type}`;\n",
         "server/.env": "SMTP_HOST=127.0.0.1\nSMTP_PORT=%D\nNOTIFY_SECRET=x\n"}, second=True)
# A function for a cloud, and a file that runs it at home.
untuned("ts-node-dev dev.ts, env.port of src/utils", "npm run dev",
        {"package.json": '{"name": "api", "scripts": {"dev": "ts-node-dev --respawn --transpile-only dev.ts", "build": '
                         '"tsc"}}\n',
         "tsconfig.json": '{"compilerOptions": {"module": "commonjs", "target": "es2022", "esModuleInterop": true, '
                          '"skipLibCheck": true, "types": ["node"]}}\n',
         "dev.ts": 'import app from "./src/app";\nimport { env } from "./src/utils";\n\nconst port = env.port || 3000;\n'
                   "app.listen(port, () => {\n  console.log(`Local API on http://localhost:${port}`);\n});\n",
         "src/app.ts": 'import express from "express";\n\nconst app = express();\n'
                       'app.get("/health", (_req, res) => { res.json({ ok: true }); });\nexport default app;\n',
         "src/utils/index.ts": 'export { env } from "./env";\n',
         "src/utils/env.ts": 'import dotenv from "dotenv";\ndotenv.config();\n\nexport const env = {\n'
                             '  port: Number(process.env.PORT),\n  tableName: process.env.TABLE_NAME ?? "items",\n};\n',
         ".env": "TABLE_NAME=items\nPORT=%P\n"})
# A first project in TypeScript: nodemon knows from its file what to run.
untuned("npm start, nodemon.json with exec of ts-node", "npm start",
        {"package.json": '{"name": "first", "scripts": {"build": "tsc", "start": "nodemon"}}\n',
         "nodemon.json": '{\n  "watch": ["src"],\n  "ext": ".ts,.js",\n  "ignore": [],\n'
                         '  "exec": "ts-node --transpile-only ./src/index.ts"\n}\n',
         "tsconfig.json": '{"compilerOptions": {"module": "commonjs", "target": "es2022", "esModuleInterop": true, '
                          '"skipLibCheck": true, "types": ["node"]}}\n',
         "src/index.ts": "import express, { Request, Response, Express } from 'express';\n\nconst app: Express = express();\n"
                         "const port: number = %P;\n\napp.get('/', (req: Request, res: Response) => {\n"
                         "  res.status(200).json({ success: true });\n});\n\napp.listen(port, () => {\n"
                         "  console.log(`App is running on port ${port}`);\n});\n"})
# A school's API: a database and a cache before it, an event of its own after.
untuned("Express, config.app.port of ./config, DB_PORT and REDIS_PORT in .env", "nodemon src/server.js",
        {"src/server.js": "const http = require('http');\nconst express = require('express');\n"
                          "const config = require('./config');\nconst { syncDatabase } = require('./models');\n\n"
                          "const app = express();\nconst server = http.createServer(app);\n\n"
                          "const startServer = async () => {\n  try {\n    await syncDatabase();\n\n"
                          "    server.listen(config.app.port, () => {\n"
                          "      console.log(`Port: ${config.app.port}, environment: ${config.app.env}`);\n    });\n"
                          "  } catch (error) {\n    console.error('Not started:', error);\n    process.exit(1);\n  }\n};\n\n"
                          "startServer();\n",
         "src/config/index.js": "require('dotenv').config();\n\nmodule.exports = {\n"
                                "  app: { env: process.env.NODE_ENV || 'development', port: parseInt(process.env.APP_PORT, 10) "
                                "|| 3000, apiVersion: 'v1' },\n"
                                "  database: { host: process.env.DB_HOST, port: process.env.DB_PORT || 5432 },\n"
                                "  redis: { host: process.env.REDIS_HOST, port: process.env.REDIS_PORT || 6379 },\n};\n",
         "src/models/index.js": "exports.syncDatabase = async () => require('../config').database.port;\n",
         ".env": "APP_PORT=%P\nDB_HOST=localhost\nDB_PORT=%D\nREDIS_HOST=localhost\n"}, second=True)
# A bus for messages, whose class hands every error to its caller.
untuned("node, listen(cb) of a class, config.server.port and address", "node bin/bus.js --config bus.json",
        {"bin/bus.js": "#!/usr/bin/env node\nconst fs = require('fs');\nconst BusServer = require('../lib/server');\n\n"
                       "const file = process.argv[process.argv.indexOf('--config') + 1];\n"
                       "const bus = new BusServer(JSON.parse(fs.readFileSync(file, 'utf8')));\n"
                       "bus.on('server_error', (err) => {\n  console.error(err.message);\n  process.exit(2);\n});\n"
                       "bus.listen(() => console.log('listening'));\n",
         "lib/server.js": "const { EventEmitter } = require('events');\nconst http = require('http');\n\n"
                          "module.exports = class extends EventEmitter {\n  constructor(config) {\n    super();\n"
                          "    this.config_ = config;\n    this.httpServer_ = http.createServer((req, res) => res.end());\n"
                          "    this.httpServer_.on('error', (err) => this.emit('server_error', err));\n  }\n\n"
                          "  // Starts the server listening on the configured port.\n  listen(cb) {\n"
                          "    const config = this.config_;\n"
                          "    this.httpServer_.listen(config.server.port, config.server.address, cb);\n  }\n};\n",
         "bus.json": '{\n  "server": {\n    "address": "127.0.0.1",\n    "port": %P\n  },\n  "limits": {"queue": 10000}\n}\n'})
# A worker of queues, which listens last, for a look at its health only.
untuned("node, DISPATCHER_PORT after a connect() and NATS_URL", "npx tsx src/main.ts",
        {"package.json": '{"name": "dispatcher", "type": "module", "private": true}\n',
         "src/main.ts": "import { createServer } from 'node:http';\nimport { loadConfig } from './config.js';\n"
                        "import { connect } from './queue.js';\n\nconst config = loadConfig(process.env);\n"
                        "const queue = await connect(config.queueUrl);\n\n"
                        "// Listens last: who asks for the health knows that the queue is there.\n"
                        "const server = createServer((req, res) => {\n  res.writeHead(req.url === '/health' ? 200 : 404);\n"
                        "  res.end();\n});\nserver.listen(config.port, () => {\n"
                        "  console.log('HTTP surface ready', { port: config.port, paths: ['/health'] });\n});\n\n"
                        "process.on('SIGTERM', () => {\n  queue.close();\n  server.close();\n  process.exit(0);\n});\n",
         "src/config.ts": "export function loadConfig(env: NodeJS.ProcessEnv) {\n  return {\n"
                          "    port: Number(env.DISPATCHER_PORT ?? '%P'),\n"
                          "    queueUrl: env.NATS_URL ?? 'nats://localhost:%D',\n  };\n}\n",
         "src/queue.ts": "export async function connect(url: string) {\n  return { url, close() {} };\n}\n"}, second=True)
# A chain of blocks, each member of which knows a neighbour.
untuned("Socket.IO, nodeServer.listen(config.port) beside a neighbour's address", "node node.js",
        {"node.js": "const config = require('./node.config')\nconst express = require('express')\nconst app = express()\n"
                    "const nodeServer = require('http').createServer(app)\n"
                    "const socketIO = new (require('socket.io').Server)(nodeServer)\n\n"
                    "app.post('/block', express.json(), (req, res) => {\n"
                    "    res.send({ next: req.body.blockId + 1, from: config.neighbor })\n})\n\n"
                    "socketIO.on('connection', node => {\n    console.log(\"Other node connected\")\n"
                    "    node.on('REQ_CHAIN_LENGTH', () => node.emit('RES_CHAIN_LENGTH', 5))\n})\n\n"
                    'nodeServer.listen(config.port, () => {\n    console.log("Listening on " + config.port)\n})\n',
         "node.config.js": "module.exports = {\n    neighbor: 'http://localhost:%D',\n    port: %P,\n    id: 'node1'\n}\n"},
        second=True)
# Settings that must all be there, after an example's.
untuned("Express, dotenv-safe, app.set('port')", "node app.js",
        {"app.js": "require('dotenv-safe').config({ allowEmptyValues: true });\nconst TYPE = ['Movement', 'Snore', 'None'];\n"
                   "const express = require('express');\nconst compression = require('compression');\n\n"
                   "const app = express();\napp.set('port', process.env.PORT || 3000);\n\napp.use(require('morgan')('dev'));\n"
                   "app.use(compression());\napp.use(express.urlencoded({ extended: false }));\n\n"
                   "app.get('/ping', (req, res) => res.status(200).send('pong'));\n"
                   "app.get('/types', (req, res) => res.json(TYPE));\n\n"
                   "app.listen(app.get('port'), () => console.log(`Listening on ${app.get('port')}`));\n",
         ".env.example": "PORT=\nDB_URI=\nAPI_KEY=\n", ".env": "PORT=%P\nDB_URI=mongodb://127.0.0.1/sleep\nAPI_KEY=\n"})
# A first look at Bun.
untuned("Bun, serve imported from 'bun', { fetch, port, hostname }", "bun run index.ts",
        {"package.json": '{"name": "hello", "module": "index.ts", "type": "module"}\n',
         "index.ts": "import {serve} from 'bun';\n\nconst hostname = '127.0.0.1';\nconst port = %P;\n\nserve({\n"
                     "  fetch(request) {\n    const url = new URL(request.url);\n"
                     "    return new Response(url.pathname, {status: url.pathname === '/hello' ? 200 : 404});\n  },\n  port,\n"
                     "  hostname,\n});\n\nconsole.log(`Bun server on http://${hostname}:${port}`);\n"})
# The pages for those who run a shop, below a path of the shop's.
untuned("Vite, base: '/admin/', proxy: api as a constant", "npm run dev --prefix admin",
        {"package.json": '{"name": "shop", "private": true, "scripts": {"admin": "npm run dev --prefix admin"}}\n',
         "admin/package.json": '{"name": "admin", "type": "module", "private": true, "scripts": {"dev": "vite"}}\n',
         "admin/vite.config.js": "import { defineConfig } from 'vite'\n\n"
                                 "const api = { '/api': { target: 'http://localhost:%D' } }\n\n"
                                 "// Below /admin/ of the shop's server later, on a port of its own here.\n"
                                 "export default defineConfig({\n  base: '/admin/',\n  cacheDir: '.vite',\n"
                                 "  server: { port: %P, strictPort: true, proxy: api },\n  preview: { proxy: api },\n})\n",
         "admin/index.html": "<!doctype html><title>admin</title><script type=module src=/src/main.js></script>\n",
         "admin/src/main.js": "document.title = 'on';\n"}, second=True)
# A page of a workspace, which takes types from a folder beside it.
untuned("Vite, host: true, not strict, aliases of ../shared", "npm run dev -w client",
        {"package.json": '{"name": "desk", "private": true, "workspaces": ["client", "shared"]}\n',
         "client/package.json": '{"name": "client", "version": "1.0.0", "type": "module", "scripts": {"dev": "vite", '
                                '"preview": "vite preview"}}\n',
         "client/vite.config.ts": "import path from 'path';\nimport { defineConfig } from 'vite';\n\n"
                                  "export default defineConfig({\n  cacheDir: path.resolve(__dirname, '.vite'),\n  resolve: {\n"
                                  "    alias: {\n      '@': path.resolve(__dirname, './src'),\n"
                                  "      '@desk/shared': path.resolve(__dirname, '../shared/src/index.ts'),\n    },\n  },\n"
                                  "  server: { port: %P, host: true },\n});\n",
         "client/index.html": "<!doctype html><title>desk</title><script type=module src=/src/main.ts></script>\n",
         "client/src/main.ts": "import { title } from '@desk/shared';\ndocument.title = title;\n",
         "shared/package.json": '{"name": "shared", "version": "1.0.0"}\n',
         "shared/src/index.ts": "export const title = 'desk';\n"})
# A school's pages: the settings are a module.
untuned('Flask, from_object(config), app.config["PORT"]', py("app.py"),
        {"app.py": "from flask import Flask\nimport config\nfrom pupils.routes import pupils_bp\n\napp = Flask(__name__)\n"
                   "app.config.from_object(config)\n\napp.register_blueprint(pupils_bp)\n\nif __name__ == '__main__':\n"
                   '    app.run(\n        host=app.config["HOST"],\n        port=app.config["PORT"],\n'
                   '        debug=app.config["DEBUG"]\n    )\n',
         "config.py": "HOST = '0.0.0.0'\nPORT = %P\nDEBUG = True\nSQLALCHEMY_DATABASE_URI = 'sqlite:///school.db'\n",
         "pupils/__init__.py": "",
         "pupils/routes.py": "from flask import Blueprint\n\npupils_bp = Blueprint('pupils', __name__)\n\n\n"
                             "@pupils_bp.route('/')\ndef index():\n    return 'ok'\n"})
# A chat within a bigger site: the factory reads the settings, the last line the port.
untuned('Flask-SocketIO, port=app.config["PORT"] of create_app()', py("run.py"),
        {"run.py": "from flask_socketio import SocketIO\nfrom app import create_app\n"
                   "from web_sockets.events import register_socket_events\n\napp = create_app()\nsocketio = SocketIO(\n"
                   '    app,\n    cors_allowed_origins="*",\n    async_mode="threading",\n    ping_timeout=60,\n)\n\n'
                   'register_socket_events(socketio)\n\nif __name__ == "__main__":\n'
                   '    socketio.run(app, host=app.config["HOST"], port=app.config["PORT"], allow_unsafe_werkzeug=True)\n',
         "app/__init__.py": "from flask import Flask\n\nfrom app.config import Config\n\n\ndef create_app():\n"
                            "    app = Flask(__name__)\n    app.config.from_object(Config)\n    return app\n",
         "app/config.py": 'import os\n\n\nclass Config:\n    HOST = os.getenv("APP_HOST", "127.0.0.1")\n'
                          '    PORT = int(os.getenv("APP_PORT", %P))\n    SECRET_KEY = os.getenv("SECRET_KEY", "x")\n',
         "web_sockets/__init__.py": "",
         "web_sockets/events.py": "def register_socket_events(socketio):\n    @socketio.on('ping')\n    def ping(data):\n"
                                  "        return data\n"})
# Pages for a feast, with settings in a file that a class reads.
untuned("Flask, Config.load(CONFIG_FILE) of core/config.py", py("main.py"),
        {"main.py": "from pathlib import Path\n\nfrom flask import Flask\n\nfrom core.config import Config\n"
                    'from pages.home import bp as home_bp\n\nCONFIG_FILE = Path(__file__).parent / "config.yml"\n'
                    'config = Config.load(CONFIG_FILE)\n\napp = Flask(__name__)\napp.config["APP_NAME"] = config.app_name\n'
                    'app.config["HOST"] = config.host\napp.config["PORT"] = config.port\napp.config["DEBUG"] = config.debug\n\n'
                    'app.register_blueprint(home_bp, url_prefix="")\n\n\ndef main() -> None:\n'
                    '    app.run(host=config.host, port=config.port, debug=config.debug)\n\n\nif __name__ == "__main__":\n'
                    "    main()\n",
         "core/__init__.py": "",
         "core/config.py": "from dataclasses import dataclass\n\nimport yaml\n\n\n@dataclass\nclass Config:\n"
                           '    app_name: str\n    host: str = "127.0.0.1"\n    port: int = 5000\n    debug: bool = False\n\n'
                           "    @classmethod\n    def load(cls, path):\n"
                           "        return cls(**yaml.safe_load(path.read_text()))\n",
         "pages/__init__.py": "",
         "pages/home.py": 'from flask import Blueprint\n\nbp = Blueprint("home", __name__)\n\n\n@bp.get("/")\ndef home():\n'
                          '    return "ok"\n',
         "config.yml": "app_name: feast\nhost: 0.0.0.0\nport: %P\ndebug: false\n"})
# A gate between a chat and a school's platform, whose address has a port as well.
untuned("Flask, MOODLE_BASE_URL beside PORT in .env", py("app.py"),
        {"app.py": "from flask import Flask, jsonify\n\nfrom config import Config\n\n\ndef create_app():\n"
                   "    app = Flask(__name__)\n    app.config.from_object(Config())\n\n"
                   '    @app.route("/health", methods=["GET"])\n    def health():\n'
                   '        return jsonify({"status": "ok", "moodle_base_url": app.config["MOODLE_BASE_URL"]})\n\n'
                   '    return app\n\n\nif __name__ == "__main__":\n    app = create_app()\n'
                   '    app.run(host="0.0.0.0", port=app.config["PORT"])\n',
         "config.py": "import os\n\nfrom dotenv import load_dotenv\n\nload_dotenv()\n\n\nclass Config:\n"
                      '    MOODLE_BASE_URL = os.environ["MOODLE_BASE_URL"]\n'
                      '    MOODLE_TOKEN = os.environ.get("MOODLE_TOKEN", "")\n    PORT = int(os.environ.get("PORT", 5000))\n',
         ".env": "MOODLE_BASE_URL=http://localhost:%D\nMOODLE_TOKEN=x\nPORT=%P\n"}, second=True)
# A runner of tests that an editor asks from afar.
untuned("SimpleXMLRPCServer, logRequests=False, register_function", py("tools/test_server.py"),
        {"tools/test_server.py": "import re\nimport subprocess\nfrom xmlrpc.server import SimpleXMLRPCServer\n\n\n"
                                 "def run_command(command):\n"
                                 "    done = subprocess.run(command, shell=True, capture_output=True, text=True)\n"
                                 '    print(re.sub("OK", "\\033[42mOK\\033[00m", done.stdout))\n    return ""\n\n\n'
                                 'server = SimpleXMLRPCServer(("localhost", %P), logRequests=False)\n'
                                 'print("Listening on port %P...")\nserver.register_function(run_command, "run_command")\n'
                                 "server.serve_forever()\n"})
# A bot that a host takes for dead without a page: it goes on when there is none.
untuned("HTTPServer in a thread of a bot, any exception logged", py("bot.py"),
        {"bot.py": "import logging\nimport os\nimport threading\nimport time\n"
                   "from http.server import BaseHTTPRequestHandler, HTTPServer\n\nlogging.basicConfig(level=logging.INFO)\n"
                   "logger = logging.getLogger(__name__)\n\n\nclass HealthCheckHandler(BaseHTTPRequestHandler):\n"
                   "    def do_GET(self):\n        self.send_response(200)\n        self.end_headers()\n"
                   '        self.wfile.write(b"Bot is alive!")\n\n    def log_message(self, format, *args):\n        return\n\n'
                   '\ndef run_health_check_server():\n    port = int(os.environ.get("PORT", %P))\n    try:\n'
                   '        server = HTTPServer(("0.0.0.0", port), HealthCheckHandler)\n'
                   '        logger.info(f"Dummy HTTP server running on port {port}")\n        server.serve_forever()\n'
                   '    except Exception as e:\n        logger.error(f"Health check server error: {e}")\n\n\ndef main():\n'
                   "    threading.Thread(target=run_health_check_server, daemon=True).start()\n    while True:\n"
                   '        time.sleep(5)\n\n\nif __name__ == "__main__":\n    main()\n'})
# A proxy for a browser's tests, in two kinds with a port each.
untuned("asyncio.start_server, arguments.port or a number by --type",
        py("tests/proxy.py --type socks5 --map shop.test=127.0.0.1"),
        {"tests/proxy.py": "#!/usr/bin/env python3\nimport argparse\nimport asyncio\nimport sys\n\nHOST_MAP = {}\n\n\n"
                           "class Socks5:\n\tdef __init__(self, auth):\n\t\tself.auth = auth\n\n"
                           "\tasync def handle(self, reader, writer):\n\t\tawait reader.read(2)\n"
                           '\t\twriter.write(b"\\x05\\x00")\n\t\twriter.close()\n\n\nclass HTTPConnect(Socks5):\n'
                           "\tasync def handle(self, reader, writer):\n"
                           '\t\twriter.write(b"HTTP/1.1 502 Bad Gateway\\r\\n\\r\\n")\n\t\twriter.close()\n\n\n'
                           "async def main():\n\tparser = argparse.ArgumentParser()\n"
                           '\tparser.add_argument("--type", choices=["socks5", "http"], required=True)\n'
                           '\tparser.add_argument("--port", type=int)\n\tparser.add_argument("--auth")\n'
                           '\tparser.add_argument("--map", action="append", default=[])\n\targuments = parser.parse_args()\n\n'
                           '\tfor mapping in arguments.map:\n\t\thost, address = mapping.split("=", 1)\n'
                           "\t\tHOST_MAP[host] = address\n\n"
                           '\tport = arguments.port or (%P if arguments.type == "socks5" else %D)\n'
                           '\tproxy = Socks5(arguments.auth) if arguments.type == "socks5" else HTTPConnect(arguments.auth)\n'
                           '\tserver = await asyncio.start_server(proxy.handle, "127.0.0.1", port)\n'
                           '\tprint(f"{arguments.type} proxy on 127.0.0.1:{port}")\n\n\tasync with server:\n'
                           '\t\tawait server.serve_forever()\n\n\nif __name__ == "__main__":\n\ttry:\n\t\tasyncio.run(main())\n'
                           "\texcept KeyboardInterrupt:\n\t\tsys.exit(0)\n"}, second=True)
# An API as it is run for real, with its settings in Python.
untuned("gunicorn -c gunicorn_config.py, APP_PORT and UvicornWorker", "gunicorn -c gunicorn_config.py app:app",
        {"gunicorn_config.py": "import os\n\n# Server socket\nbind = f\"0.0.0.0:{os.getenv('APP_PORT', %P)}\"\nbacklog = 2048\n"
                               '\n# Worker processes\nworkers = 2\nworker_class = "uvicorn.workers.UvicornWorker"\n'
                               'worker_connections = 1000\ntimeout = 30\n\nloglevel = "info"\nproc_name = "api"\n',
         "app.py": 'from fastapi import FastAPI\n\napp = FastAPI()\n\n\n@app.get("/health")\ndef health():\n'
                   '    return {"ok": True}\n'})
# A game for two: the number stands in the window's class.
untuned("Java, ServerSocket in a Runnable, a static field of another class", "java -cp out cards.Cards",
        {"src/cards/Cards.java": "package cards;\n\npublic class Cards {\n    public static final int PORTinput = %P;\n\n"
                                 "    public static void main(String[] args) throws InterruptedException {\n"
                                 "        Thread server = new Thread(new CardServer(new Game()));\n        server.start();\n"
                                 "        server.join();\n        Thread.sleep(60000);\n    }\n}\n",
         "src/cards/Game.java": "package cards;\n\nclass Game {\n    int round = 1;\n}\n",
         "src/cards/CardServer.java": "package cards;\n\nimport java.io.IOException;\nimport java.net.ServerSocket;\n"
                                      "import java.net.Socket;\nimport java.util.concurrent.ExecutorService;\n"
                                      "import java.util.concurrent.Executors;\nimport java.util.logging.Level;\n"
                                      "import java.util.logging.Logger;\n\npublic class CardServer implements Runnable {\n"
                                      "    Game game;\n\n    CardServer(Game game) {\n        this.game = game;\n    }\n\n"
                                      "    @Override\n    public void run() {\n"
                                      "        try (ServerSocket serverSocket = new ServerSocket(Cards.PORTinput)) {\n"
                                      "            ExecutorService executor = Executors.newFixedThreadPool(4);\n"
                                      "            while (true) {\n                Socket socket = serverSocket.accept();\n"
                                      "                executor.submit(() -> {\n                    socket.close();\n"
                                      "                    return game.round++;\n                });\n            }\n"
                                      "        } catch (IOException ex) {\n"
                                      "            Logger.getLogger(CardServer.class.getName()).log(Level.SEVERE, null, ex);\n"
                                      "        }\n    }\n}\n"}, build=["sh", "-c", "javac -d out $(find . -name '*.java')"])
# A balancer that starts its two servers itself.
untuned("Java, ServerSocket(PORT) behind two servers in threads", "java -cp out Balancer",
        {"Balancer.java": "import java.io.IOException;\nimport java.net.ServerSocket;\nimport java.net.Socket;\n"
                          "import java.util.HashMap;\n\npublic class Balancer {\n    public static void main(String[] args) {\n"
                          "        new Balancer();\n    }\n    public HashMap<Integer, Server> servers = new HashMap<>();\n"
                          "    private int PORT = %P;\n    public Balancer() {\n"
                          "        new Thread(() -> new Server(28081).start()).start();\n"
                          "        new Thread(() -> new Server(28082).start()).start();\n"
                          '        System.out.println("BALANCER IS ACTIVE");\n'
                          "        try (ServerSocket serverSocket = new ServerSocket(PORT)) {\n            while (true) {\n"
                          "                Socket clientSocket = serverSocket.accept();\n                new Thread(() -> {\n"
                          "                    try {\n                        clientSocket.close();\n"
                          "                    } catch (IOException e) {\n"
                          "                        throw new RuntimeException(e);\n                    }\n"
                          "                }).start();\n            }\n        } catch (IOException ex) {\n"
                          "            throw new RuntimeException(ex);\n        }\n    }\n}\n",
         "Server.java": "import java.io.IOException;\nimport java.net.ServerSocket;\n\npublic class Server {\n"
                        "    private final int port;\n\n    public Server(int port) {\n        this.port = port;\n    }\n\n"
                        "    public void start() {\n        try (ServerSocket socket = new ServerSocket(port)) {\n"
                        "            while (true) {\n                socket.accept().close();\n            }\n"
                        "        } catch (IOException ex) {\n            throw new RuntimeException(ex);\n        }\n    }\n}\n"},
        build=["sh", "-c", "javac -d out $(find . -name '*.java')"])
# A robot for chats, with packs of pictures that it hands out over HTTP.
untuned("Java, HttpServer, config.getServicePort(), JSON read by Gson", "java -cp out:/usr/share/java/gson.jar robot.Robot",
        {"src/robot/Robot.java": "package robot;\n\nimport com.google.gson.Gson;\nimport java.io.FileReader;\n"
                                 "import robot.http.PackServer;\n\npublic class Robot {\n    public static Config config;\n\n"
                                 "    public static void main(String[] args) throws Exception {\n"
                                 '        config = new Gson().fromJson(new FileReader("robot.json"), Config.class);\n'
                                 "        PackServer server = new PackServer(config.getServicePort());\n"
                                 "        server.register(config.getResourcePackFileDir());\n        server.start();\n    }\n"
                                 "}\n",
         "src/robot/Config.java": "package robot;\n\npublic class Config {\n    private int servicePort = 1145;\n"
                                  '    private int queueSize = 10;\n    private String resourcePackFileDir = "packs";\n\n'
                                  "    public int getServicePort() {\n        return servicePort;\n    }\n\n"
                                  "    public int getQueueSize() {\n        return queueSize;\n    }\n\n"
                                  "    public String getResourcePackFileDir() {\n        return resourcePackFileDir;\n    }\n"
                                  "}\n",
         "src/robot/http/PackServer.java": "package robot.http;\n\nimport com.sun.net.httpserver.HttpServer;\n"
                                           "import java.io.IOException;\nimport java.net.InetSocketAddress;\n\n"
                                           "public class PackServer {\n    private final HttpServer server;\n\n"
                                           "    public PackServer(int port) throws IOException {\n"
                                           "        server = HttpServer.create(new InetSocketAddress(port), 0);\n    }\n\n"
                                           "    public void register(String path) {\n"
                                           '        server.createContext("/" + path, exchange -> '
                                           "exchange.sendResponseHeaders(204, -1));\n    }\n\n    public void start() {\n"
                                           "        server.start();\n    }\n}\n",
         "robot.json": '{\n  "servicePort": %P,\n  "queueSize": 10,\n  "resourcePackFileDir": "packs"\n}\n'},
        build=["sh", "-c", "javac -cp /usr/share/java/gson.jar -d out $(find src -name '*.java')"], needs=["/usr/share/java/gson.jar"])
# A course's exchange by objects: it takes the number of threads and the port from a file.
untuned("Java, ServerSocket, port of a Properties in a JAR's folder", "java -cp out:conf Ranking",
        {"Ranking.java": "import java.io.InputStream;\nimport java.net.ServerSocket;\nimport java.net.Socket;\n"
                         "import java.util.Properties;\nimport java.util.concurrent.ExecutorService;\n"
                         "import java.util.concurrent.Executors;\n\npublic class Ranking {\n    private static int port;\n"
                         "    private static int numThreads;\n\n    private static void readConfig() throws Exception {\n"
                         "        try (InputStream in = "
                         'Ranking.class.getClassLoader().getResourceAsStream("server.properties")) {\n'
                         "            Properties properties = new Properties();\n            properties.load(in);\n"
                         '            port = Integer.parseInt(properties.getProperty("port"));\n'
                         '            numThreads = Integer.parseInt(properties.getProperty("numThreads"));\n        }\n    }\n'
                         "\n    public static void main(String[] args) throws Exception {\n        readConfig();\n"
                         "        ExecutorService threadPool = Executors.newFixedThreadPool(numThreads);\n\n"
                         "        try (ServerSocket serverSocket = new ServerSocket(port)) {\n"
                         '            System.out.printf("Server listening on port %d\\n", port);\n            while (true) {\n'
                         "                Socket socket = serverSocket.accept();\n"
                         "                threadPool.execute(() -> System.out.println(socket.getInetAddress()));\n"
                         "            }\n        } catch (Exception e) {\n"
                         '            System.err.printf("Error: %s\\n", e.getMessage());\n            System.exit(1);\n'
                         "        }\n    }\n}\n",
         "conf/server.properties": "# Ranking\nport=%P\nnumThreads=4\nnumSec=30\n"},
        build=["sh", "-c", "javac -d out $(find . -name '*.java')"])
# A shortener of addresses: two flags, and variables that go before them.
go_project("chi, -a and -b parsed into config.Options",
        {"cmd/server/main.go": 'package main\n\nimport (\n\t"log"\n\t"net/http"\n\n\t"github.com/go-chi/chi"\n\n'
                               '\t"shop/internal/app/config"\n\t"shop/internal/app/stores"\n)\n\nfunc main() {\n'
                               "\tif err := config.ParseFlags(); err != nil {\n"
                               '\t\tlog.Fatalf("error while parsing flags: %v", err)\n\t}\n\n\tstore := stores.NewURLStore()\n'
                               "\n"
                               "\tif err := http.ListenAndServe(config.Options.FlagServiceAddress, Router(store)); err != nil "
                               '{\n\t\tlog.Fatalf("failed to start server: %v", err)\n\t}\n}\n\n'
                               "func Router(store *stores.URLStore) chi.Router {\n\tr := chi.NewRouter()\n"
                               '\tr.Get("/{id}", func(w http.ResponseWriter, q *http.Request) {\n'
                               '\t\thttp.Redirect(w, q, store.Get(chi.URLParam(q, "id")), http.StatusTemporaryRedirect)\n\t})\n'
                               "\treturn r\n}\n",
         "internal/app/config/config.go": 'package config\n\nimport (\n\t"flag"\n\t"os"\n)\n\nvar Options struct {\n'
                                          "\tFlagServiceAddress string\n\tFlagBaseURL        string\n}\n\n"
                                          "func ParseFlags() error {\n"
                                          '\tflag.StringVar(&Options.FlagServiceAddress, "a", ":%P", "address and port to run '
                                          'server")\n'
                                          '\tflag.StringVar(&Options.FlagBaseURL, "b", "http://localhost:%P", "base of the '
                                          'short addresses")\n\tflag.Parse()\n\n'
                                          '\tif address := os.Getenv("SERVER_ADDRESS"); address != "" {\n'
                                          "\t\tOptions.FlagServiceAddress = address\n\t}\n"
                                          '\tif base := os.Getenv("BASE_URL"); base != "" {\n\t\tOptions.FlagBaseURL = base\n'
                                          "\t}\n\treturn nil\n}\n",
         "internal/app/stores/store.go": "package stores\n\ntype URLStore struct {\n\turls map[string]string\n}\n\n"
                                         "func NewURLStore() *URLStore {\n\treturn &URLStore{urls: map[string]string{}}\n}\n\n"
                                         "func (s *URLStore) Get(id string) string {\n\treturn s.urls[id]\n}\n"})
# A hub for web sockets, with settings that a package keeps.
go_project("Go, config.Config.Bind of config.json",
        {"cmd/server/main.go": 'package main\n\nimport (\n\t"log"\n\t"net/http"\n\n\t"shop/config"\n)\n\nfunc main() {\n'
                               "\tconfig.LoadConfig()\n\n"
                               '\thttp.HandleFunc("/", func(w http.ResponseWriter, r *http.Request) {\n'
                               "\t\tw.Write([]byte(config.Config.Name))\n\t})\n\n"
                               "\terr := http.ListenAndServe(config.Config.Bind, nil)\n\tif err != nil {\n"
                               '\t\tlog.Println("http", err)\n\t}\n}\n',
         "config/config.go": 'package config\n\nimport (\n\t"encoding/json"\n\t"os"\n)\n\nvar Config struct {\n'
                             '\tName string `json:"name"`\n\tBind string `json:"bind"`\n}\n\nfunc LoadConfig() {\n'
                             '\tfile, err := os.Open("config.json")\n\tif err != nil {\n\t\tpanic(err)\n\t}\n'
                             "\tdefer file.Close()\n\tif err := json.NewDecoder(file).Decode(&Config); err != nil {\n"
                             "\t\tpanic(err)\n\t}\n}\n",
         "config.json": '{\n  "name": "hub",\n  "bind": ":%P"\n}\n'})
# A queue of messages, whose settings are put together by a method.
go_project("Go, config.GetPath() joins host and port of a YAML",
        {"cmd/server/main.go": 'package main\n\nimport (\n\t"shop/core"\n\t"shop/utils"\n)\n\nfunc main() {\n'
                               '\tconfig := utils.ReadConfig("config.yml")\n\tcore.SetupServer(config)\n}\n',
         "core/server.go": 'package core\n\nimport (\n\t"fmt"\n\t"log"\n\t"net/http"\n\n\t"shop/utils"\n)\n\n'
                           "func SetupServer(config *utils.Config) {\n"
                           '\thttp.HandleFunc("/topic", func(w http.ResponseWriter, r *http.Request) {})\n\n'
                           '\tfmt.Println("successfully started")\n'
                           "\tif err := http.ListenAndServe(config.GetPath(), nil); err != nil {\n\t\tlog.Fatal(err)\n\t}\n}\n",
         "utils/config.go": 'package utils\n\nimport (\n\t"log"\n\t"os"\n\n\t"gopkg.in/yaml.v2"\n)\n\ntype Config struct {\n'
                            '\tHost string `yaml:"host"`\n\tPort string `yaml:"port"`\n}\n\n'
                            "func ReadConfig(path string) *Config {\n\tdata, err := os.ReadFile(path)\n\tif err != nil {\n"
                            "\t\tlog.Fatal(err)\n\t}\n\tconfig := &Config{}\n"
                            "\tif err := yaml.Unmarshal(data, config); err != nil {\n\t\tlog.Fatal(err)\n\t}\n\treturn config\n"
                            '}\n\nfunc (c *Config) GetPath() string {\n\treturn c.Host + ":" + c.Port\n}\n',
         "config.yml": "host: localhost\nport: %P\n"})
# A bridge from a sensor to browsers, whose last call's error nobody reads.
go_project("Go, ws: url: beside tcp: port: in config.yaml, error unread",
        {"cmd/server/main.go": 'package main\n\nimport (\n\t"net/http"\n\t"os"\n\n\t"shop/internal/cli"\n'
                               '\tweb "shop/internal/http"\n)\n\nfunc main() {\n\tparams := cli.ConfigParams{\n'
                               '\t\tTcp:        cli.TcpConfigParams{Host: "127.0.0.1", Port: 4567},\n'
                               '\t\tWebsockets: cli.WebsocketConfigParams{Url: "127.0.0.1:80"},\n\t}\n'
                               "\tcli.ParseConfig(os.Args, &params)\n"
                               '\tweb.AddFuncHandler("/ws", func(w http.ResponseWriter, r *http.Request) {})\n'
                               "\tweb.Run(params.Websockets)\n}\n",
         "internal/cli/cli.go": 'package cli\n\nimport (\n\t"log"\n\t"os"\n\n\t"gopkg.in/yaml.v3"\n)\n\n'
                                'type TcpConfigParams struct {\n\tHost string `yaml:"host"`\n\tPort int    `yaml:"port"`\n}\n\n'
                                'type WebsocketConfigParams struct {\n\tUrl string `yaml:"url"`\n}\n\n'
                                'type ConfigParams struct {\n\tDebugEnabled bool `yaml:"debug"`\n\n'
                                '\tTcp        TcpConfigParams       `yaml:"tcp"`\n'
                                '\tWebsockets WebsocketConfigParams `yaml:"ws"`\n}\n\n'
                                "func ParseConfig(args []string, a *ConfigParams) {\n\tif len(args) > 1 {\n"
                                '\t\tlog.Fatal("usage: bridge, with a config.yaml beside it")\n\t}\n'
                                '\tcontent, err := os.ReadFile("config.yaml")\n\tif err != nil {\n\t\tlog.Fatal(err)\n\t}\n'
                                "\tif err := yaml.Unmarshal(content, a); err != nil {\n\t\tlog.Fatal(err)\n\t}\n}\n",
         "internal/http/http.go": 'package http\n\nimport (\n\t"log"\n\t"net/http"\n\n\t"shop/internal/cli"\n)\n\n'
                                  "func AddFuncHandler(path string, handler func(http.ResponseWriter, *http.Request)) {\n"
                                  "\thttp.HandleFunc(path, handler)\n}\n\nfunc Run(config cli.WebsocketConfigParams) {\n"
                                  '\tlog.Printf("Running at %s", config.Url)\n\thttp.ListenAndServe(config.Url, nil)\n}\n',
         "config.yaml": "debug: false\ntcp:\n    host: 127.0.0.1\n    port: %D\nws:\n    url: 127.0.0.1:%P\n"},
           kind=learned, second=True)
# A page and its API, for a script that takes a port and looks whether it is one.
untuned("php -S localhost:$PORT -t ./server, $1 or a default", "bash start.sh",
        {"start.sh": "#!/bin/bash\n\nre='^[0-9]{4,}+$'\nif [[ $1 =~ $re ]] ; then\n  PORT=$1\nelse\n"
                     "  echo 'Port is invalid or not set. Used default value.'\n  PORT=%P\nfi\n\n"
                     "php -S localhost:$PORT -t ./server\n",
         "server/index.php": "<?php echo 'ok';\n"})
# A till's tests: a server for tickets and the one they are about, both in the background.
untuned("php -S in the background twice, $CAS_PORT and $WEB_PORT", "bash test/start.sh",
        {"test/start.sh": '#!/bin/bash\ncd "$(dirname "$0")"\n. ./ports.sh\n\necho "Copy test config"\ncp config.inc.php ../\n'
                          '\necho "Starting ticket server on port $CAS_PORT"\nphp -S localhost:$CAS_PORT -t cas/ &\n'
                          'echo "Starting web server on port $WEB_PORT"\nphp -S localhost:$WEB_PORT -t ../web/ &\n\nwait\n',
         "test/ports.sh": "CAS_PORT=28083\nWEB_PORT=%P\n",
         "test/config.inc.php": "<?php return ['cas' => 'http://localhost:28083/'];\n",
         "test/cas/index.php": "<?php echo 'yes';\n", "web/index.php": "<?php echo 'ok';\n"})
# The pages of a tool in Go, from a Makefile that knows two ports.
untuned("make run-php, php -S localhost:$(PHP_PORT) beside API_PORT", "make run-php",
        {"Makefile": "# Variables\nBINARY_NAME=graph\nMAIN_FILE=main.go\nBUILD_DIR=bin\nAPI_PORT=%D\nPHP_PORT=%P\n\n"
                     ".PHONY: help build run-server run-php\n\nhelp: ## Show this help message\n"
                     "\t@echo 'Usage: make <target>'\n\nbuild: ## Build the binary\n\t@mkdir -p $(BUILD_DIR)\n"
                     "\tgo build -o $(BUILD_DIR)/$(BINARY_NAME) $(MAIN_FILE)\n\nrun-server: ## Run API server only\n"
                     '\t@echo "Starting API server on port $(API_PORT)..."\n\tgo run $(MAIN_FILE) server --port $(API_PORT)\n\n'
                     'run-php: ## Run PHP frontend only\n\t@echo "Starting PHP frontend on port $(PHP_PORT)..."\n'
                     "\tphp -S localhost:$(PHP_PORT) -t frontend/php\n",
         "main.go": "package main\n\nfunc main() {}\n", "frontend/php/index.php": "<?php echo 'ok';\n"}, second=True)
# A page with styles that are made anew as they are written.
untuned("ruby -run -e httpd . -pPORT below a sass --watch &", "bash start.sh",
        {"start.sh": "#!/usr/bin/env bash\nsass --watch sass:public/stylesheets &\nruby -run -e httpd . -p%P\n",
         "sass/main.scss": "$ink: #222;\n\nbody {\n  color: $ink;\n}\n", "index.html": "<!doctype html>\n"}, holder="node")
# A manual's translation, with a variable for a port that nothing uses.
untuned("make serve, ruby httpd --port= beside PORT ?=", "make serve",
        {"Makefile": "PORT ?= %D\n\nall:\n\tpo4a po4a.cfg\n.PHONY: all\n\nserve:\n\truby -run -e httpd _po/ja/_site --port=%P\n"
                     ".PHONY: serve\n",
         "_po/ja/_site/index.html": "<!doctype html>\n"}, second=True, holder="node")
# A store of prices, with three variables and a default for each.
untuned("cargo run, SERVER_PORT beside CACHE_EXPIRY", "cargo run --quiet",
        {"Cargo.toml": '[package]\nname = "prices"\nversion = "0.1.0"\nedition = "2021"\n',
         "src/main.rs": "use std::{env::var, io::Write, net::TcpListener, time::Duration};\n\n"
                        'fn main() -> Result<(), std::io::Error> {\n    let cache_expiry: u64 = var("CACHE_EXPIRY")\n'
                        '        .unwrap_or("3600".into())\n        .parse()\n        .unwrap();\n\n'
                        '    let port = var("SERVER_PORT").unwrap_or("%P".into());\n'
                        '    let listener = TcpListener::bind(format!("0.0.0.0:{port}"))?;\n'
                        "    let expiry = Duration::from_secs(cache_expiry);\n\n    for stream in listener.incoming() {\n"
                        '        write!(stream?, "HTTP/1.1 204 No Content\\r\\nCache-Control: max-age={}\\r\\n\\r\\n", '
                        "expiry.as_secs())?;\n    }\n    Ok(())\n}\n"})
# A first server in Rust, which wants exactly one argument.
untuned("cargo run PORT, args[1] and expect()", "cargo run --quiet %P",
        {"Cargo.toml": '[package]\nname = "hello-http"\nversion = "0.1.0"\nedition = "2021"\n',
         "src/main.rs": "use std::env;\nuse std::io::Write;\nuse std::net::{TcpListener, TcpStream};\n\n"
                        "fn http(mut stream: &TcpStream) {\n"
                        '    stream.write_all(b"HTTP/1.1 200 OK\\r\\n\\r\\nok").expect("failed to write");\n}\n\nfn main() {\n'
                        '    let args: Vec<String> = env::args().collect();\n    println!("{:?}", args);\n'
                        '    if args.len() != 2 {\n        println!("usage: {} <portnumber>", args[0]);\n'
                        '        panic!("invalid arguments number");\n    }\n'
                        '    let portnum: u16 = args[1].trim().parse().expect("invalid port number");\n\n'
                        '    let listener = TcpListener::bind(format!("127.0.0.1:{}", portnum))\n'
                        '        .expect("fail to generate TcpListener");\n\n    println!("{:?}", listener);\n'
                        '    for stream in listener.incoming() {\n        http(&stream.expect("fail to accept stream"));\n'
                        "    }\n}\n"})
# A board of tasks: the page's server ends when the API's does.
untuned("concurrently --kill-others-on-fail, npm run dev -w server: tsc && node dist", "npm run dev",
        {"package.json": '{"name": "taskboard", "private": true, "workspaces": ["server", "client"], "scripts": {"dev": '
                         '"concurrently --kill-others-on-fail \\"npm run dev -w @taskboard/server\\" \\"npm run dev -w '
                         '@taskboard/client\\""}}\n',
         "server/package.json": '{"name": "@taskboard/server", "version": "1.0.0", "type": "module", "scripts": {"build": '
                                '"tsc", "dev": "npm run build && node dist/server.js"}}\n',
         "server/tsconfig.json": '{"compilerOptions": {"module": "nodenext", "target": "es2022", "outDir": "dist", "rootDir": '
                                 '"src", "skipLibCheck": true, "types": ["node"]}, "include": ["src"]}\n',
         "server/src/server.ts": "import Fastify from 'fastify';\n\nconst app = Fastify({ logger: true });\n"
                                 "const PORT = Number(process.env.PORT) || %P;\n\napp.get('/api/tasks', async () => []);\n\n"
                                 "try {\n  await app.listen({ port: PORT, host: '0.0.0.0' });\n} catch (err) {\n"
                                 "  app.log.error(err);\n  process.exit(1);\n}\n",
         "client/package.json": '{"name": "@taskboard/client", "version": "1.0.0", "type": "module", "scripts": {"dev": '
                                '"vite"}}\n',
         "client/vite.config.ts": "import { defineConfig } from 'vite';\n\nexport default defineConfig({\n"
                                  "  cacheDir: '.vite',\n  server: {\n    port: 28084,\n"
                                  "    proxy: { '/api': 'http://localhost:%P' },\n  },\n});\n",
         "client/index.html": "<!doctype html><title>board</title><script type=module src=/src/main.ts></script>\n",
         "client/src/main.ts": "document.title = 'on';\n"})
# Pages for a television, in a folder below apps/.
untuned("node scripts/build.mjs --serve, esbuild's serve({ servedir, port })", "npm run dev:tv",
        {"package.json": '{"name": "tv", "private": true, "scripts": {"dev:tv": "node scripts/build-tv.mjs --serve", '
                         '"build:tv": "node scripts/build-tv.mjs"}}\n',
         "scripts/build-tv.mjs": "import esbuild from 'esbuild';\n\nconst serve = process.argv.includes('--serve');\n\n"
                                 "const ctx = await esbuild.context({\n  entryPoints: ['apps/tv/src/main.ts'],\n"
                                 "  bundle: true,\n  outfile: 'apps/tv/public/bundle.js',\n  format: 'esm',\n"
                                 "  minify: !serve,\n  logLevel: 'info',\n  define: {\n"
                                 "    TV_SERVER_URL: JSON.stringify(process.env.TV_SERVER_URL ?? ''),\n  },\n});\n\n"
                                 "if (serve) {\n  await ctx.watch();\n"
                                 "  const { hosts, port } = await ctx.serve({ servedir: 'apps/tv/public', port: %P });\n"
                                 "  console.log(`TV: http://localhost:${port}  (${hosts.join(', ')})`);\n} else {\n"
                                 "  await ctx.rebuild();\n  await ctx.dispose();\n}\n",
         "apps/tv/src/main.ts": "declare const TV_SERVER_URL: string;\ndocument.title = TV_SERVER_URL;\n",
         "apps/tv/public/index.html": "<!doctype html><title>tv</title><script type=module src=/bundle.js></script>\n"})
# Pages of a desk program, on the first port that is free.
untuned("esbuild, resolveDevPort() tries until one listens", "node build.mjs serve",
        {"build.mjs": "import net from 'node:net';\nimport { context, build } from 'esbuild';\n\n"
                      "const mode = process.argv[2] ?? 'build';\nconst defaultDevPort = %P;\n"
                      "const shared = { entryPoints: ['src/app.js'], bundle: true, outfile: 'static/app.js' };\n\n"
                      "function canListenOn(port) {\n  return new Promise((resolve) => {\n"
                      "    const probe = net.createServer();\n    probe.once('error', () => resolve(false));\n"
                      "    probe.listen(port, () => probe.close(() => resolve(true)));\n  });\n}\n\n"
                      "async function resolveDevPort() {\n  for (let port = defaultDevPort; port <= 65535; port += 1) {\n"
                      "    if (await canListenOn(port)) return port;\n  }\n\n  throw new Error('Could not find a free port');\n"
                      "}\n\nif (mode === 'serve') {\n  const port = await resolveDevPort();\n"
                      "  const ctx = await context({ ...shared, sourcemap: 'inline' });\n"
                      "  const server = await ctx.serve({ servedir: 'static', port });\n"
                      "  console.log(`dev at http://localhost:${server.port}`);\n  await new Promise(() => {});\n} else {\n"
                      "  await build(shared);\n}\n",
         "src/app.js": "document.title = 'on';\n", "static/index.html": "<!doctype html><script src=/app.js></script>\n"})
# A first page with styles: one script's output goes into the next one.
untuned("npm start, npm run sass | npm run serve (http-server -a -p)", "npm start",
        {"package.json": '{\n  "name": "dom-script",\n  "version": "1.0.0",\n  "scripts": {\n'
                         '    "sass": "sass --watch sass:css",\n    "serve": "http-server -a localhost -p %P",\n'
                         '    "start": "npm run sass | npm run serve"\n  }\n}\n',
         "sass/style.scss": "$ink: #222;\n\nbody {\n  color: $ink;\n}\n",
         "index.html": "<!doctype html><link rel=stylesheet href=css/style.css>\n"})
# A game's realms at home: the port is cut out of an address.
untuned('aiohttp, settings.LISTEN_ADDR.split(":")', py("main.py"),
        {"main.py": "from aiohttp import web\n\nimport settings\nfrom middlewares import logging_middleware\n\n\n"
                    'async def list_realms(request):\n    return web.json_response({"servers": [], "name": settings.NAME})\n\n'
                    "\napp = web.Application()\napp.middlewares.append(logging_middleware)\n"
                    "app.add_routes([web.get('/worlds', list_realms)])\n\nlisten_addr = settings.LISTEN_ADDR.split(\":\")\n"
                    "listen_port = int(listen_addr[1])\nlisten_host = listen_addr[0]\n"
                    "web.run_app(app, host=listen_host, port=listen_port)\n",
         "settings.py": 'LISTEN_ADDR = "127.0.0.1:%P"\nNAME = "Home"\n',
         "middlewares.py": "from aiohttp import web\n\n\n@web.middleware\nasync def logging_middleware(request, handler):\n"
                           "    print(request.method, request.path)\n    return await handler(request)\n"})
# A bot that is called back: after any mistake it stays, for its host's sake.
untuned("aiohttp, exception on stderr, then time.sleep(300)", py("bot.py"),
        {"bot.py": 'import os\nimport sys\nimport time\n\nfrom aiohttp import web\n\nTOKEN = os.getenv("BOT_TOKEN")\n\n'
                   "if TOKEN:\n    try:\n        app = web.Application()\n\n        async def webhook(request):\n"
                   '            return web.Response(text="ok")\n\n        app.router.add_post("/webhook", webhook)\n\n'
                   "        sys.stderr.write(\"The bot is ready\\n\")\n        web.run_app(app, host='0.0.0.0', port=%P)\n\n"
                   '    except Exception as e:\n        sys.stderr.write(f"The bot was not started: {e}\\n")\n'
                   "        # Keep the process alive\n        time.sleep(300)\nelse:\n"
                   '    sys.stderr.write("\\nSet the variables first\\n")\n    time.sleep(300)\n'},
        environment={"BOT_TOKEN": "1:x"})

# Drawn at random from public projects a sixth time, by other words again.
# A finder of meals: routes first, the port last, and a word when anything fails.
untuned("Express, httpServer.listen({ port, host }) within a try", "npm start",
        {"package.json": '{"name": "eats", "type": "module", "scripts": {"start": "node server/index.js"}}\n',
         "server/index.js": 'import express from "express";\nimport { createServer } from "http";\n'
                            'import { registerRoutes } from "./routes.js";\n\nconst app = express();\n'
                            "const httpServer = createServer(app);\napp.use(express.json());\n\nfunction log(message) {\n"
                            "  console.log(`${new Date().toLocaleTimeString()} [eats] ${message}`);\n}\n\n(async () => {\n"
                            "  try {\n    await registerRoutes(httpServer, app);\n\n    app.use((err, _req, res, next) => {\n"
                            "      if (res.headersSent) return next(err);\n"
                            "      return res.status(err.status || 500).json({ message: err.message });\n    });\n\n"
                            '    const port = parseInt(process.env.PORT || "%P", 10);\n'
                            '    httpServer.listen({ port, host: "0.0.0.0" }, () => {\n      log(`live on port ${port}`);\n'
                            '    });\n  } catch (err) {\n    console.error("startup:", err.message);\n    process.exit(1);\n'
                            "  }\n})();\n",
         "server/routes.js": "export async function registerRoutes(httpServer, app) {\n"
                             '  app.get("/api/meals", (_req, res) => res.json([]));\n}\n'})
# A node of a chain of blocks: all settings of a folder are put together.
untuned("Fastify, global.CONFIG of CONFIGS_PATH, error hidden behind a word", "node daemon.js",
        {"package.json": '{"name": "chain", "type": "module"}\n',
         "daemon.js": "import fastify from 'fastify'\nimport fs from 'fs'\n"
                      "import { LOG, PATH_RESOLVE } from './utils/utils.js'\n\nprocess.env.CHAIN_MODE ||= 'main'\n\n"
                      ";['CHAINDATA', 'GENESIS', 'CONFIGS'].forEach(scope =>\n"
                      "    process.env[`${scope}_PATH`] ||= PATH_RESOLVE((process.env.CHAIN_MODE === 'main' ? 'MAINNET/' : "
                      "'TESTNET/') + scope)\n)\n\nglobal.CONFIG = {}\n\n//Load all the configs\n"
                      "fs.readdirSync(process.env.CONFIGS_PATH).forEach(file =>\n"
                      "    Object.assign(global.CONFIG, JSON.parse(fs.readFileSync(process.env.CONFIGS_PATH + `/${file}`)))\n"
                      ")\n\n!fs.existsSync(process.env.CHAINDATA_PATH) && fs.mkdirSync(process.env.CHAINDATA_PATH)\n\n"
                      "export const SERVER = fastify(global.CONFIG.FASTIFY_OPTIONS)\n\n"
                      "SERVER.get('/info', () => ({ interface: global.CONFIG.INTERFACE }))\n\n"
                      "SERVER.listen({port:global.CONFIG.PORT,host:global.CONFIG.INTERFACE},(err,_address)=>{\n\n"
                      "    if(!err) LOG(`Node started on [${global.CONFIG.INTERFACE}]:${global.CONFIG.PORT}`,'S')\n\n"
                      "    else LOG('Oops,some problems with server module','F')\n\n})\n",
         "utils/utils.js": "import path from 'path'\nimport { fileURLToPath } from 'url'\n\n"
                           "export const PATH_RESOLVE = where => path.join(path.dirname(fileURLToPath(import.meta.url)), '..', "
                           "where)\n"
                           "export const LOG = (text, kind) => console.log(`[${new Date().toISOString()}] ${kind} ${text}`)\n",
         "MAINNET/CONFIGS/node.json": '{\n    "INTERFACE": "::",\n    "PORT": %P,\n    "FASTIFY_OPTIONS": {"logger": false}\n'
                                      "}\n",
         "MAINNET/CONFIGS/symbiote.json": '{\n    "WORKFLOW": "dev",\n    "MAX_PAYLOAD": 1048576\n}\n'})
# A stage for the parts of a desk program, without the program.
untuned('Vite, VISUAL_PORT imported from "./ports", not strict', "npm run dev:ui",
        {"package.json": '{"name": "desktop", "type": "module", "private": true, "scripts": {"dev:ui": "vite --config '
                         'dev/vite.config.ts", "visual": "vite preview --config dev/vite.config.ts"}}\n',
         "dev/vite.config.ts": 'import { defineConfig } from "vite";\n\nimport { VISUAL_PORT } from "./ports";\n\n'
                               "// Draws the reports with samples in a plain browser.\nexport default defineConfig({\n"
                               '  root: import.meta.dirname,\n  cacheDir: ".vite",\n'
                               "  server: { port: VISUAL_PORT, open: false, host: true },\n"
                               "  preview: { port: VISUAL_PORT, strictPort: true },\n"
                               '  build: { outDir: "dist-ui", emptyOutDir: true, target: "esnext" },\n'
                               "  json: { stringify: true },\n});\n",
         "dev/ports.ts": "/** One number for the stage and for the tests of its pictures. */\nexport const VISUAL_PORT = %P;\n",
         "dev/index.html": "<!doctype html><title>stage</title><script type=module src=/main.ts></script>\n",
         "dev/main.ts": "document.title = 'on';\n"})
# A shop's last page, which takes its buttons from another server.
untuned("Vite, federation with remotes: on another port, cors: true", "npm run dev --prefix checkout",
        {"checkout/package.json": '{"name": "checkout", "type": "module", "private": true, "scripts": {"dev": "vite", '
                                  '"preview": "vite preview"}}\n',
         "checkout/vite.config.js": 'import { defineConfig } from "vite";\n'
                                    'import federation from "@originjs/vite-plugin-federation";\n\n'
                                    'export default defineConfig({\n  cacheDir: ".vite",\n  plugins: [\n    federation({\n'
                                    '      name: "checkoutApp",\n      filename: "remoteEntry.js",\n      remotes: {\n'
                                    '        designSystem: "http://localhost:%D/assets/remoteEntry.js",\n      },\n'
                                    '      exposes: {\n        "./CheckoutPage": "./src/CheckoutPage.js",\n      },\n    }),\n'
                                    '  ],\n  build: { target: "esnext", minify: false, cssCodeSplit: false },\n'
                                    "  server: { port: %P, cors: true },\n  preview: { port: %P, cors: true },\n});\n",
         "checkout/index.html": "<!doctype html><title>checkout</title><script type=module src=/src/CheckoutPage.js></script>\n",
         "checkout/src/CheckoutPage.js": "document.title = 'on';\nexport default () => 'checkout';\n"}, second=True)
# A page whose API's port a test moves by a variable.
untuned("Vite, defineConfig of vitest/config, PORTA_API ?? a number", "npm run dev",
        {"package.json": '{"name": "gestao", "type": "module", "private": true, "scripts": {"dev": "vite", "test": "vitest '
                         'run"}}\n',
         "vite.config.ts": "import { defineConfig } from 'vitest/config'\n\n// https://vite.dev/config/\n"
                           "export default defineConfig({\n  cacheDir: '.vite',\n"
                           "  // /api goes to the local API, for the sake of the session's cookie.\n"
                           "  server: { port: %P, strictPort: true, proxy: { '/api': `http://127.0.0.1:${process.env.PORTA_API "
                           "?? %D}` } },\n  test: {\n    pool: 'threads',\n    setupFiles: ['./src/test/setup.ts'],\n  },\n})\n",
         "index.html": "<!doctype html><title>gestao</title><script type=module src=/src/main.ts></script>\n",
         "src/main.ts": "document.title = 'on';\n", "src/test/setup.ts": "export {};\n"}, second=True)
# A game that a bot plays: the script starts the page's server itself, and says little.
untuned("createServer of vite, logLevel: 'error', const PORT", "npm run play",
        {"package.json": '{"name": "game", "type": "module", "private": true, "scripts": {"dev": "vite", "play": "node '
                         'tools/play.mjs"}}\n',
         "tools/play.mjs": "import { createServer } from 'vite'\nimport { DETOUR_BUDGET } from './policy.mjs'\n\n"
                           "const PORT = %P\nconst TIME_LIMIT = Number(process.env.PLAY_LIMIT ?? 420)\n\n"
                           "const server = await createServer({ root: '.', cacheDir: '.vite', server: { port: PORT }, "
                           "logLevel: 'error' })\nawait server.listen()\n\ntry {\n"
                           "  console.log(`playing http://localhost:${PORT}/?lowfx=1 for ${TIME_LIMIT} seconds, "
                           "${DETOUR_BUDGET} m aside`)\n"
                           "  await new Promise((resolve) => setTimeout(resolve, TIME_LIMIT * 1000))\n} finally {\n"
                           "  await server.close()\n}\n",
         "tools/policy.mjs": "export const DETOUR_BUDGET = 40\n",
         "index.html": "<!doctype html><title>game</title><script type=module src=/src/main.js></script>\n",
         "src/main.js": "document.title = 'on';\n"})
# A pole's overseer: a board for people on one port, sockets for the poles on another.
untuned("WebSocketServer({ host, port: OCPP_PORT }) before app.listen(PORT, HOST)", "node src/server.js",
        {"package.json": '{"name": "csms", "type": "module", "private": true}\n',
         "src/server.js": "import express from 'express';\nimport { WebSocketServer } from 'ws';\n\nconst app = express();\n"
                          "const PORT = process.env.PORT || 28088;\nconst OCPP_PORT = process.env.OCPP_PORT || %P;\n"
                          "const HOST = process.env.HOST || '0.0.0.0';\n\napp.use(express.json());\n\n"
                          "const clients = new Map();\n"
                          "const wsUrl = process.env.WS_URL || `ws://${HOST === '0.0.0.0' ? 'localhost' : "
                          "HOST}:${OCPP_PORT}`;\n\nconsole.log(`OCPP WebSocket: ${wsUrl}`);\n\n"
                          "app.get('/api/chargers', (req, res) => {\n  res.json({ chargers: Array.from(clients.keys()) });\n"
                          "});\n\nconst wss = new WebSocketServer({ host: HOST, port: OCPP_PORT });\n\n"
                          "wss.on('connection', (ws, req) => {\n  clients.set(req.url.slice(1), ws);\n});\n\n"
                          "// Start HTTP server\napp.listen(PORT, HOST, () => {\n  console.log('Available endpoints:');\n"
                          "  console.log('  GET  /api/chargers');\n});\n\nprocess.on('SIGINT', () => {\n  wss.close();\n"
                          "  process.exit(0);\n});\n"})
# A hub of terminals in a browser: the page's port while it is developed stands beside its own.
untuned("node:http, AGENTHUB_PORT ?? a number beside DEV_WEB_PORT", "npx tsx server/index.ts",
        {"package.json": '{"name": "hub", "type": "module", "private": true}\n',
         "server/index.ts": "import http from 'node:http';\nimport { WebSocketServer, type WebSocket } from 'ws';\n"
                            "import { Session } from './session.ts';\n\nconst HOST = '127.0.0.1';\n"
                            "const PORT = Number(process.env.AGENTHUB_PORT ?? %P);\nconst DEV_WEB_PORT = %D;\n\n"
                            "const sessions = new Map<string, Session>();\n"
                            "const ALLOWED_PORTS = new Set([String(PORT), String(DEV_WEB_PORT)]);\n\n"
                            "function isTrusted(req: http.IncomingMessage): boolean {\n  const origin = req.headers.origin;\n"
                            "  return !origin || ALLOWED_PORTS.has(new URL(origin).port);\n}\n\n"
                            "const server = http.createServer((req, res) => {\n  res.writeHead(isTrusted(req) ? 200 : 403);\n"
                            "  res.end();\n});\n\nconst wss = new WebSocketServer({ noServer: true });\n"
                            "server.on('upgrade', (req, socket, head) => {\n  if (!isTrusted(req)) return socket.destroy();\n"
                            "  wss.handleUpgrade(req, socket, head, (ws: WebSocket) => sessions.set('1', new Session(ws)));\n"
                            "});\n\nfunction shutdown() {\n  for (const session of sessions.values()) session.dispose();\n"
                            "  process.exit(0);\n}\nprocess.on('SIGINT', shutdown);\nprocess.on('SIGTERM', shutdown);\n\n"
                            "server.listen(PORT, HOST, () => {\n  console.log(`hub on http://${HOST}:${PORT}`);\n});\n",
         "server/session.ts": "import type { WebSocket } from 'ws';\n\nexport class Session {\n  private ws: WebSocket;\n\n"
                              "  constructor(ws: WebSocket) {\n    this.ws = ws;\n  }\n\n  dispose() {\n    this.ws.close();\n"
                              "  }\n}\n"}, second=True)
# A collector of data from radios, over two protocols.
untuned("node, net: server.listen(PORT, HOST) after udpServer.bind(udpPORT, udpHOST)", "node server.js",
        {"server.js": "var net = require('net');\nvar dgram = require('dgram');\n\nvar HOST = '0.0.0.0';\nvar PORT = %P;\n"
                      "var udpHOST = '127.0.0.1';\nvar udpPORT = %D;\n\nvar udpServer = dgram.createSocket('udp4');\n"
                      "udpServer.on('message', function(message, remote) {\n"
                      "\tconsole.log(remote.address + ':' + remote.port + ' - ' + indexOfNth(44, message, 1));\n});\n\n"
                      "var server = net.createServer(function(sock) {\n\tsock.on('data', function(data) {\n"
                      "\t\tconsole.log('DATA ' + sock.remoteAddress + ': ' + countValues(44, data));\n\t});\n});\n\n"
                      "function indexOfNth(needle, haystack, count)\n{\n\tvar index = -1;\n\tfor(var n=0; n<count; n++)\n\t{\n"
                      "\t\tindex = haystack.indexOf(needle, index + 1);\n\t}\n\treturn index;\n}\n\n"
                      "function countValues(needle, haystack)\n{\n"
                      "\treturn haystack.filter(function(value) { return value==needle; }).length;\n}\n\n"
                      "udpServer.bind(udpPORT, udpHOST);\nserver.listen(PORT, HOST);\n"}, second=True)
# A chat that lets others log people in: its own place and the other's are addresses.
untuned("cd apps/chat, next dev -H 0.0.0.0 -p, AUTH_ORIGIN elsewhere", "npm run dev --workspace=apps/chat",
        {"package.json": '{"name": "kit", "private": true, "workspaces": ["apps/*"]}\n',
         "apps/chat/package.json": '{"name": "@kit/chat", "version": "0.1.0", "private": true, "scripts": {"dev": "next dev -H '
                                   '0.0.0.0 -p %P", "build": "next build"}}\n',
         "apps/chat/.env.local": "CHAT_ORIGIN=http://chat.lvh.me:%P\nNEXT_PUBLIC_AUTH_ORIGIN=http://auth.lvh.me:%D\n"
                                 "COOKIE_DOMAIN=lvh.me\n",
         "apps/chat/next.config.mjs": "export default { reactStrictMode: true };\n",
         "apps/chat/pages/index.js": "export default function Home() { return process.env.NEXT_PUBLIC_AUTH_ORIGIN; }\n"},
        second=True)
# A sample of an API from its description: it listens when the database has answered.
untuned("http.createServer(app).listen(serverPort) after connect(mongodb://)", "node index.js",
        {"package.json": '{"name": "swagger-server", "main": "index.js", "scripts": {"start": "node index.js"}}\n',
         "index.js": "'use strict';\n\nvar fs = require('fs'),\n    path = require('path'),\n    http = require('http');\n\n"
                     "var app = require('connect')();\nvar database = require('./utils/database');\nvar serverPort = %P;\n\n"
                     "var options = {\n  controllers: './controllers',\n"
                     "  spec: JSON.parse(fs.readFileSync(path.join(__dirname, 'api/swagger.json'), 'utf8'))\n};\n\n"
                     "database.connect('mongodb://localhost:%D/students')\n  .then(() => {\n"
                     "    console.log('Connected to MongoDB');\n\n    app.use(function (req, res) {\n"
                     "      res.end(options.spec.info.title);\n    });\n\n    // Start the server\n"
                     "    http.createServer(app).listen(serverPort, function () {\n"
                     "      console.log('Your server is listening on port %d (http://localhost:%d)', serverPort, serverPort);\n"
                     "      console.log('Swagger-ui is available on http://localhost:%d/docs', serverPort);\n    });\n  })\n"
                     "  .catch(error => {\n    console.error('Error connecting to MongoDB:', error);\n  });\n",
         "utils/database.js": "exports.connect = url => new Promise(done => setTimeout(() => done(new URL(url)), 300));\n",
         "api/swagger.json": '{"swagger": "2.0", "info": {"title": "Students", "version": "1.0.0"}, "host": "localhost:%P", '
                             '"basePath": "/v2"}\n'}, second=True)
# A reader of notes as one long line in a shell.
untuned("bun -e, Bun.serve({ port, hostname, async fetch",
        ["bun", "-e",
         '\n  Bun.serve({ port: %P, hostname: "127.0.0.1", async fetch(req) {\n'
         '    const f = Bun.file("./docs" + new URL(req.url).pathname + ".md");\n'
         '    return await f.exists() ? new Response(await f.text()) : new Response("Not Found", { status: 404 });\n  }});\n'
         '  console.log("Serving on :%P");\n'],
        {"docs/index.md": "# Notes\n"})
# A look at a game that was built: the folder first, the port after it.
untuned("node tools/serve.mjs DIR PORT, Number(process.argv[3])", "node tools/serve.mjs dist %P",
        {"tools/serve.mjs": "// A server of plain files, to look at what was built.\n"
                            'import { createServer } from "node:http";\nimport { readFile } from "node:fs/promises";\n'
                            'import { join, extname, normalize } from "node:path";\n\nconst root = process.argv[2];\n'
                            "const port = Number(process.argv[3] || 5299);\n"
                            'const TYPES = { ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8" };\n'
                            "\ncreateServer(async (req, res) => {\n"
                            '  const path = normalize(new URL(req.url, "http://x").pathname);\n  try {\n'
                            '    const data = await readFile(join(root, path === "/" ? "index.html" : path));\n'
                            '    res.writeHead(200, { "content-type": TYPES[extname(path)] ?? "application/octet-stream" });\n'
                            "    res.end(data);\n  } catch {\n    res.writeHead(404);\n    res.end();\n  }\n"
                            "}).listen(port, () => console.log(`serving ${root} on http://localhost:${port}`));\n",
         "dist/index.html": "<!doctype html><title>game</title>\n"})
# A teller of tales, which listens only when it is the program itself.
untuned("Hono, serve() behind import.meta.url, cors({ origin })", "npm run dev --prefix server",
        {"server/package.json": '{"name": "tales", "type": "module", "private": true, "scripts": {"dev": "tsx watch '
                                'src/index.ts"}}\n',
         "server/src/index.ts": "import 'dotenv/config'\nimport { Hono } from 'hono'\nimport { cors } from 'hono/cors'\n"
                                "import { serve } from '@hono/node-server'\nimport { storyRoute } from './routes/story.js'\n\n"
                                "export const app = new Hono()\n\napp.use('/api/*', cors({ origin: 'http://localhost:%D' }))\n"
                                "\napp.route('/api/story', storyRoute)\n\nconst port = Number(process.env.PORT ?? %P)\n\n"
                                "if (import.meta.url === `file://${process.argv[1]}`) {\n"
                                "  serve({ fetch: app.fetch, port }, () => {\n"
                                "    console.log(`Server running on http://localhost:${port}`)\n  })\n}\n",
         "server/src/routes/story.ts": "import { Hono } from 'hono'\n\nexport const storyRoute = new Hono()\n"
                                       "storyRoute.get('/', (c) => c.json({ lines: [] }))\n",
         "server/.env": "VOICE=low\n"}, second=True)
# A board for those who run a site: one file of settings above all, with two ports.
untuned("tsx watch --env-file=../../.env, ADMIN_PORT beside PORT", "npm run dev -w apps/admin",
        {"package.json": '{"name": "site", "private": true, "workspaces": ["apps/*"]}\n',
         ".env": "# Everything at home\nPORT=%D\nADMIN_PORT=%P\nDATABASE_URL=postgresql://localhost/site\n",
         "apps/admin/package.json": '{"name": "admin", "version": "1.0.0", "type": "module", "scripts": {"dev": "tsx watch '
                                    '--env-file=../../.env src/server.ts", "start": "node dist/server.js"}}\n',
         "apps/admin/src/server.ts": "import Fastify from 'fastify';\n\nconst app = Fastify({ logger: true });\n\n"
                                     "app.get('/', async () => ({ database: process.env.DATABASE_URL }));\n\n"
                                     "// Not PORT: that is the public site's.\n"
                                     "const port = Number(process.env.ADMIN_PORT ?? 3001);\n\n"
                                     "app.listen({ port, host: '127.0.0.1' }).catch((err) => {\n  app.log.error(err);\n"
                                     "  process.exit(1);\n});\n"}, second=True)
# The other end of a library's test: acts over plain TCP.
untuned("Seneca, server.listen({type: 'tcp', port})", "node test/stubs/server.js",
        {"test/stubs/server.js": "'use strict'\n\nvar Seneca = require('seneca')\nvar server = Seneca({ log: 'silent' })\n\n"
                                 "server.add({foo: 'bar'}, function (message, cb) {\n  cb(null, {result: 'bar'})\n})\n\n"
                                 "server.ready(function () {\n"
                                 "  server.listen({type: 'tcp', port: %P}, function (err, address) {\n    if (err) {\n"
                                 "      throw err\n    }\n\n    process.stdout.write('server is listening\\n')\n  })\n})\n"})
# An API behind a tunnel: whatever is in the environment was looked at before.
untuned("Nest, FastifyAdapter, config.get('PORT', { infer: true })", "npm run dev --prefix api",
        {"api/package.json": '{"name": "api", "type": "module", "private": true, "scripts": {"dev": "tsx watch src/main.ts"}}\n',
         "api/tsconfig.json": '{"compilerOptions": {"module": "nodenext", "target": "es2022", "experimentalDecorators": true, '
                              '"skipLibCheck": true, "types": ["node"]}}\n',
         "api/src/main.ts": "import 'reflect-metadata';\nimport { ConfigService } from '@nestjs/config';\n"
                            "import { NestFactory } from '@nestjs/core';\n"
                            "import { FastifyAdapter, type NestFastifyApplication } from '@nestjs/platform-fastify';\n\n"
                            "import { AppModule } from './app.module.js';\n"
                            "import type { Entorno } from './config/entorno.js';\n\n"
                            "const app = await NestFactory.create<NestFastifyApplication>(\n  AppModule,\n"
                            "  new FastifyAdapter({ trustProxy: true, bodyLimit: 1_048_576 }),\n  { bufferLogs: true },\n);\n"
                            "app.setGlobalPrefix('api');\napp.flushLogs();\n\n"
                            "const config = app.get<ConfigService<Entorno, true>>(ConfigService);\n"
                            "await app.listen(config.get('PORT', { infer: true }), '0.0.0.0');\n",
         "api/src/app.module.ts": "import { Module } from '@nestjs/common';\nimport { ConfigModule } from '@nestjs/config';\n\n"
                                  "import { validarEntorno } from './config/entorno.js';\n\n@Module({\n"
                                  "  imports: [ConfigModule.forRoot({ isGlobal: true, validate: validarEntorno })],\n})\n"
                                  "export class AppModule {}\n",
         "api/src/config/entorno.ts": "export interface Entorno {\n  PORT: number;\n  NODE_ENV: string;\n}\n\n"
                                      "export function validarEntorno(crudo: Record<string, unknown>): Entorno {\n"
                                      "  const puerto = Number(crudo.PORT ?? 3000);\n"
                                      "  if (!Number.isInteger(puerto)) throw new Error('PORT is no number');\n"
                                      "  return { PORT: puerto, NODE_ENV: String(crudo.NODE_ENV ?? 'development') };\n}\n",
         "api/.env": "NODE_ENV=development\nPORT=%P\n"})
# One of three servers that agree on locks: it knows where the others are.
untuned("aiohttp, web.run_app(create_app(), port=settings.http_port) beside PEERS", py("-m src.nodes.server"),
        {"src/__init__.py": "", "src/nodes/__init__.py": "",
         "src/nodes/server.py": "import asyncio\nimport logging\n\nfrom aiohttp import web\n\n"
                                "from src.utils.config import settings\n\n\nasync def health(_: web.Request):\n"
                                '    return web.json_response({"node": settings.node_id, "peers": settings.peers})\n\n\n'
                                "def create_app() -> web.Application:\n    app = web.Application()\n"
                                '    app.router.add_get("/health", health)\n\n    async def deadlock_ctx(_: web.Application):\n'
                                "        task = asyncio.create_task(asyncio.sleep(3600), "
                                'name=f"deadlock-scan-{settings.node_id}")\n        try:\n            yield\n        finally:\n'
                                "            task.cancel()\n            await asyncio.gather(task, return_exceptions=True)\n\n"
                                "    app.cleanup_ctx.append(deadlock_ctx)\n    return app\n\n\ndef main() -> None:\n"
                                "    logging.basicConfig(level=getattr(logging, settings.log_level.upper(), logging.INFO))\n"
                                "    web.run_app(create_app(), host=settings.http_host, port=settings.http_port)\n\n\n"
                                'if __name__ == "__main__":\n    main()\n',
         "src/utils/__init__.py": "",
         "src/utils/config.py": "import os\nfrom dataclasses import dataclass, field\n\nfrom dotenv import load_dotenv\n\n"
                                "load_dotenv()\n\n\n@dataclass\nclass Settings:\n"
                                '    node_id: str = os.getenv("NODE_ID", "n1")\n'
                                '    http_host: str = os.getenv("HTTP_HOST", "0.0.0.0")\n'
                                '    http_port: int = int(os.getenv("HTTP_PORT", "8000"))\n'
                                '    log_level: str = os.getenv("LOG_LEVEL", "INFO")\n'
                                '    peers: list = field(default_factory=lambda: os.getenv("PEERS", "").split(","))\n\n\n'
                                "settings = Settings()\n",
         ".env": "NODE_ID=n1\nHTTP_PORT=%P\nPEERS=n2@http://127.0.0.1:%D\n"}, second=True)
# A gate to a house's sensors, told at its start where they are.
untuned("aiohttp, --url ws://, --config, --port with a default",
        py("gateway.py --url ws://127.0.0.1:%D/api --config config.json"),
        {"gateway.py": '"""Hands on what the sensors say."""\nimport argparse\nimport json\nimport logging\n\n'
                       "from aiohttp import web\n\n\ndef create_app(url, config):\n"
                       '    with open(config, encoding="utf-8") as file:\n        names = json.load(file)["sensors"]\n'
                       "    app = web.Application()\n\n    async def sensors(request):\n"
                       '        return web.json_response({"from": url, "sensors": names})\n\n    async def health(request):\n'
                       '        return web.Response(text="ok")\n\n'
                       "    app.add_routes([web.get('/api/stream', sensors), web.get('/health', health)])\n    return app\n\n\n"
                       "if __name__ == '__main__':\n    parser = argparse.ArgumentParser(description=__doc__)\n"
                       "    parser.add_argument('--url', required=True)\n    parser.add_argument('--config', required=True)\n"
                       "    parser.add_argument('--port', type=int, default=%P)\n    args = parser.parse_args()\n"
                       "    logging.basicConfig(level=logging.INFO)\n"
                       "    web.run_app(create_app(args.url, args.config), host='127.0.0.1', port=args.port, access_log=None)\n",
         "config.json": '{"sensors": ["door", "stairs"]}\n'}, second=True)
# An extra of a house's hub: its port is fixed, and it says only what it wants to.
untuned("aiohttp, PORT as a constant, print=None, access_log=None", py("run.py"),
        {"run.py": "from app import server\n\nserver.main()\n", "app/__init__.py": "",
         "app/options.py": 'import json\nfrom pathlib import Path\n\nFILE = Path("data/options.json")\n\n\ndef load():\n'
                           '    return json.loads(FILE.read_text()) if FILE.exists() else {"sites": [], "idle_minutes": 0}\n',
         "app/server.py": "from aiohttp import web\n\nfrom . import options\n\nPORT = %P\n\n\ndef create_app(opts):\n"
                          "    app = web.Application()\n\n    async def on_start(app_):\n"
                          '        app_["sites"] = opts["sites"]\n\n    app.on_startup.append(on_start)\n    return app\n\n\n'
                          "def main():\n    opts = options.load()\n"
                          "    print(f\"Sites: {', '.join(s['name'] for s in opts['sites']) or 'none'}, asleep after \"\n"
                          "          f\"{opts['idle_minutes'] or 'no'} minutes\", flush=True)\n"
                          '    web.run_app(create_app(opts), host="0.0.0.0", port=PORT, print=None, access_log=None)\n',
         "data/options.json": '{"sites": [{"name": "news"}], "idle_minutes": 15}\n'})
# A mirror of packages, one of whose parts answers questions.
untuned("python -m relay api, RelayConfig.from_env(), bind_port", py("-m relay api"),
        {"relay/__init__.py": "", "relay/__main__.py": "import sys\n\nfrom relay.cli import main\n\nsys.exit(main())\n",
         "relay/cli.py": "from __future__ import annotations\n\nimport argparse\nimport logging\n\nfrom aiohttp import web\n\n"
                         "from relay.config import RelayConfig\nfrom relay.http import create_app\n\n\n"
                         "def main(argv: list[str] | None = None) -> int:\n"
                         '    logging.basicConfig(level=logging.INFO, format="%(asctime)s %(levelname)s %(name)s '
                         '%(message)s")\n    parser = argparse.ArgumentParser(prog="relay")\n'
                         '    parser.add_argument("command", choices=["api", "worker", "sync-once"])\n'
                         "    args = parser.parse_args(argv)\n    config = RelayConfig.from_env()\n"
                         '    config.ensure_directories()\n\n    if args.command == "api":\n'
                         "        web.run_app(create_app(config), host=config.bind_host, port=config.bind_port)\n"
                         "        return 0\n\n    return 1\n",
         "relay/config.py": "import os\nfrom dataclasses import dataclass\nfrom pathlib import Path\n\n\n"
                            "@dataclass(frozen=True)\nclass RelayConfig:\n    data_root: Path\n    bind_host: str\n"
                            "    bind_port: int\n\n    @classmethod\n    def from_env(cls):\n        return cls(\n"
                            '            data_root=Path(os.environ.get("RELAY_DATA_ROOT", "data")),\n'
                            '            bind_host=os.environ.get("RELAY_BIND_HOST", "127.0.0.1"),\n'
                            '            bind_port=int(os.environ.get("RELAY_BIND_PORT", "%P")),\n        )\n\n'
                            "    def ensure_directories(self):\n        self.data_root.mkdir(parents=True, exist_ok=True)\n",
         "relay/http.py": "from aiohttp import web\n\n\ndef create_app(config):\n    app = web.Application()\n"
                          '    app["config"] = config\n    return app\n'})
# An example for a lesson: sockets of a loop, and a port that must be given.
untuned("asyncio, loop.sock_accept, --port required", py("server.py -p %P -v INFO"),
        {"server.py": "#!/usr/bin/env python3\n\nimport asyncio\nimport logging\nimport socket\n\n\nclass ConnectedSocket:\n\n"
                      "    def __init__(self, client, loop):\n        self._client = client\n        self._loop = loop\n\n"
                      "    async def process(self):\n        while True:\n"
                      "            data = await self._loop.sock_recv(self._client, 1024)\n            if not data:\n"
                      "                self._client.close()\n                break\n"
                      "            await self._loop.sock_sendall(self._client, data.swapcase())\n\n\nclass ListeningSocket:\n\n"
                      "    def __init__(self, local_port, loop):\n        self._loop = loop\n"
                      "        self._local_port = local_port\n\n    def listen(self):\n"
                      "        self._socket = socket.socket(socket.AF_INET, socket.SOCK_STREAM)\n"
                      '        self._socket.setblocking(False)\n        self._socket.bind(("", self._local_port))\n'
                      '        self._socket.listen()\n        logging.info("Listening on %d" % self._local_port)\n\n'
                      "    async def accept_connection(self):\n        while True:\n"
                      "            client, _ = await self._loop.sock_accept(self._socket)\n"
                      "            self._loop.create_task(ConnectedSocket(client, self._loop).process())\n\n\n"
                      "def init(local_port):\n    loop = asyncio.new_event_loop()\n"
                      "    listening = ListeningSocket(local_port, loop)\n    listening.listen()\n"
                      "    loop.create_task(listening.accept_connection())\n    loop.run_forever()\n\n\n"
                      'if __name__ == "__main__":\n    import argparse\n'
                      "    parser = argparse.ArgumentParser(description='An example of a server without threads.')\n"
                      '    parser.add_argument("--port", "-p", type=int, required=True,\n'
                      '            help="Local port listening for clients")\n    parser.add_argument("--verbosity", "-v",\n'
                      '            choices=["DEBUG", "INFO", "WARN", "ERROR"], default="WARN")\n'
                      "    args = parser.parse_args()\n    logging.basicConfig(level=getattr(logging, args.verbosity))\n"
                      "    init(args.port)\n"})
# A camera's keeper: what the command line says goes into the environment, before the settings are read.
untuned('uvicorn.run, args.port into os.environ["SERVER_PORT"]', py("main.py --port %P --device cpu"),
        {"main.py": 'import argparse\nimport os\n\nfrom fastapi import FastAPI\n\napp = FastAPI(title="Camera")\n\n\n'
                    '@app.get("/api/status")\ndef status():\n'
                    '    return {"cameras": os.environ.get("CAMERA_SOURCES", "0").split(",")}\n\n\ndef main():\n'
                    '    """Main entry point"""\n    parser = argparse.ArgumentParser(description="Pictures without faces")\n'
                    '    parser.add_argument("--port", "-p", type=int, default=None, help="Web server port")\n'
                    '    parser.add_argument("--host", type=str, default=None, help="Web server host")\n'
                    '    parser.add_argument("--camera", "-c", type=str, default=None, help="Camera source")\n'
                    '    parser.add_argument("--device", "-d", type=str, choices=["cuda", "cpu"], default=None, '
                    'help="Device")\n    args = parser.parse_args()\n\n    # The settings are the one source of truth.\n'
                    '    if args.port: os.environ["SERVER_PORT"] = str(args.port)\n'
                    '    if args.host: os.environ["SERVER_HOST"] = args.host\n'
                    '    if args.camera: os.environ["CAMERA_SOURCES"] = args.camera\n'
                    '    if args.device: os.environ["DEVICE"] = args.device\n\n    import uvicorn\n'
                    "    from config import Config\n\n    config = Config()\n"
                    '    print(f"Device {config.device}, port {config.server_port}")\n'
                    '    uvicorn.run(app, host=config.server_host, port=config.server_port, log_level="warning")\n\n\n'
                    'if __name__ == "__main__":\n    main()\n',
         "config.py": "import os\n\n\nclass Config:\n    def __init__(self):\n"
                      '        self.server_host = os.getenv("SERVER_HOST", "0.0.0.0")\n'
                      '        self.server_port = int(os.getenv("SERVER_PORT", "8000"))\n'
                      '        self.device = os.getenv("DEVICE", "cuda")\n'})
# A server that hands out work: YAML first, the command line over it.
untuned('HTTPServer, cfg.setdefault("server", {})["port"] of config/server.yaml', py("server/main.py -c config/server.yaml"),
        {"server/main.py": "import logging\nimport threading\n"
                           "from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer\nfrom pathlib import Path\n\n"
                           'import yaml\n\nlog = logging.getLogger("server")\n\n\nclass Controller(threading.Thread):\n'
                           "    def __init__(self):\n        super().__init__(daemon=True)\n        self._running = True\n\n"
                           "    def run(self):\n        while self._running:\n            threading.Event().wait(1)\n\n\n"
                           "class Handler(BaseHTTPRequestHandler):\n    def do_GET(self):\n        self.send_response(204)\n"
                           "        self.end_headers()\n\n\ndef start(cfg: dict) -> None:\n    ctrl = Controller()\n"
                           '    ctrl.start()\n    srv_cfg = cfg.get("server", {})\n'
                           '    server = ThreadingHTTPServer((srv_cfg.get("host", "0.0.0.0"), srv_cfg.get("port", 8080)), '
                           'Handler)\n    log.info("Listening on %s:%s", *server.server_address)\n    try:\n'
                           "        server.serve_forever()\n    finally:\n        ctrl._running = False\n"
                           "        server.server_close()\n\n\ndef main() -> None:\n    import argparse\n\n"
                           '    logging.basicConfig(level=logging.INFO, format="%(asctime)s %(levelname)-8s %(name)s: '
                           '%(message)s")\n\n    parser = argparse.ArgumentParser(description="Hands out tasks")\n'
                           '    parser.add_argument("--config", "-c", default="config/server.yaml", help="Config file path")\n'
                           '    parser.add_argument("--host", help="Bind host (overrides config)")\n'
                           '    parser.add_argument("--port", "-p", type=int, help="Bind port (overrides config)")\n'
                           "    args = parser.parse_args()\n\n    cfg: dict = {}\n    if Path(args.config).exists():\n"
                           "        with open(args.config) as f:\n            cfg = yaml.safe_load(f) or {}\n    else:\n"
                           '        log.warning("Config file not found: %s, using defaults", args.config)\n\n'
                           '    if args.host:\n        cfg.setdefault("server", {})["host"] = args.host\n    if args.port:\n'
                           '        cfg.setdefault("server", {})["port"] = args.port\n\n    start(cfg)\n\n\n'
                           'if __name__ == "__main__":\n    main()\n',
         "config/server.yaml": "server:\n  host: 127.0.0.1\n  port: %P\nscheduler:\n  policy: fifo\n  max_retries: 3\n"})
# A house's console: where it listens is an address with a scheme.
untuned("waitress, urlsplit(env.listener)", py("src/main.py"),
        {"src/main.py": "import urllib.parse\n\nfrom flask import Flask, jsonify\nfrom waitress import serve\n\nimport env\n\n"
                        "\ndef create_app():\n    app = Flask(__name__)\n\n"
                        "    @app.route('/api/maintenance', methods=['GET'])\n    def maintenance():\n"
                        "        return jsonify([{'id': 1, 'name': 'restart', 'group': 'house'}])\n\n    return app\n\n\n"
                        "if __name__ == '__main__':\n    app = create_app()\n\n"
                        "    print(f'Starting Admin Console API at {env.listener}')\n\n"
                        "    parsed = urllib.parse.urlsplit(env.listener)\n"
                        "    serve(app, host=parsed.hostname, port=parsed.port)\n",
         "src/env.py": "import os\n\nlistener = os.environ.get('LISTENER', 'http://127.0.0.1:%P')\n"
                       "auth_token = os.environ.get('AUTH_TOKEN')\n"})
# Both halves of a project from one script, which takes them along when it ends.
untuned("trap 'kill 0' EXIT, uvicorn --port & then npm run dev", "bash dev.sh",
        {"dev.sh": "#!/usr/bin/env bash\n# Starts backend and frontend for development.\nset -e\n\n"
                   "SCRIPT_DIR=\"$(cd \"$(dirname \"$0\")\" && pwd)\"\n\ntrap 'kill 0' EXIT\n\n"
                   'echo "Backend on http://localhost:%P"\ncd "$SCRIPT_DIR/backend"\nuvicorn main:app --reload --port %P &\n\n'
                   'echo "Frontend on http://localhost:28089"\ncd "$SCRIPT_DIR/frontend"\nnpm run dev\n',
         "backend/main.py": 'from fastapi import FastAPI\n\napp = FastAPI()\n\n\n@app.get("/api/health")\ndef health():\n'
                            '    return {"ok": True}\n',
         "frontend/package.json": '{"name": "frontend", "private": true, "type": "module", "scripts": {"dev": "vite"}}\n',
         "frontend/vite.config.js": "import { defineConfig } from 'vite'\n\nexport default defineConfig({\n"
                                    "  cacheDir: '.vite',\n"
                                    "  server: { port: 28089, proxy: { '/api': 'http://localhost:%P' } },\n})\n",
         "frontend/index.html": "<!doctype html><title>both</title><script type=module src=/main.js></script>\n",
         "frontend/main.js": "document.title = 'on';\n"})
# Lamps by TCP: whatever the system refuses is said in the program's own words.
untuned("socket.bind((HOST, PORT)) within try, OSError printed, return 1", py("light_server.py"),
        {"light_server.py": 'import json\nimport socket\nimport sys\nimport threading\n\nHOST = "0.0.0.0"\nPORT = %P\n'
                            "CHANNEL_IDS = [1, 2, 3, 4]\n\n\ndef handle_client(conn, addr):\n    try:\n"
                            '        order = json.loads(conn.recv(1024))\n        print(f"[order] {addr[0]}: {order}")\n'
                            '    except (ValueError, OSError) as e:\n        print(f"[connection] {addr[0]}:{addr[1]}: {e}")\n'
                            "    finally:\n        conn.close()\n\n\ndef main() -> int:\n"
                            "    server_sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)\n"
                            "    server_sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)\n\n    try:\n"
                            '        server_sock.bind((HOST, PORT))\n        server_sock.listen(5)\n        print("=" * 50)\n'
                            '        print(f"listening: {HOST}:{PORT}, channels {CHANNEL_IDS}")\n'
                            '        print("=" * 50 + "\\n", flush=True)\n\n        while True:\n'
                            "            conn, addr = server_sock.accept()\n"
                            "            threading.Thread(target=handle_client, args=(conn, addr), daemon=True).start()\n\n"
                            '    except KeyboardInterrupt:\n        print("\\n[stopped]")\n    except OSError as e:\n'
                            '        print(f"[not started] {e}")\n        return 1\n    finally:\n        server_sock.close()\n'
                            '    return 0\n\n\nif __name__ == "__main__":\n    sys.exit(main())\n'})
# A chat of a course: the port is what a function takes when nothing is given.
untuned("socket, create_socket(HOST='', PORT=...) as defaults", py("server.py"),
        {"server.py": "import socket\nfrom threading import Thread, Event\n\nimport utils\n\n\n"
                      "def create_socket(HOST='', PORT=%P):\n    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)\n"
                      "    sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)\n    sock.bind((HOST, PORT))\n"
                      "    sock.listen(5)\n    sock.settimeout(0.1)\n    return sock\n\n\ndef talk(connection):\n"
                      "    with connection:\n        for line in connection.makefile():\n"
                      "            connection.sendall(utils.frame(line))\n\n\ndef accept(sock, stop):\n"
                      "    while not stop.is_set():\n        try:\n            connection, _ = sock.accept()\n"
                      "        except socket.timeout:\n            continue\n"
                      "        Thread(target=talk, args=(connection,), daemon=True).start()\n\n\nif __name__ == '__main__':\n"
                      "    server = create_socket()\n    accept(server, Event())\n",
         "utils.py": "def frame(line):\n    return f'<{line.strip()}>\\n'.encode()\n"})
# Four cameras as one picture: a taken port is said in whole sentences.
untuned("Java, HttpServer, args[0] or DEFAULT_PORT, BindException answered", "java -cp out panorama.VideoStreamingServer %P",
        {"src/panorama/VideoStreamingServer.java": "package panorama;\n\nimport com.sun.net.httpserver.HttpServer;\n"
                                                   "import java.io.IOException;\nimport java.net.BindException;\n"
                                                   "import java.net.InetSocketAddress;\n"
                                                   "import java.util.concurrent.Executors;\n\n"
                                                   "public class VideoStreamingServer {\n"
                                                   "    static final int DEFAULT_PORT  = 9090;\n"
                                                   "    static final int TARGET_HEIGHT = 360;\n"
                                                   "    static final int TARGET_WIDTH  = 640;\n\n"
                                                   "    public static void main(String[] args) throws IOException {\n"
                                                   "        int port = args.length > 0 ? Integer.parseInt(args[0]) : "
                                                   "DEFAULT_PORT;\n        if (port < 0 || port > 65535) {\n"
                                                   '            System.err.println("No port: " + port + ".");\n'
                                                   "            return;\n        }\n\n        HttpServer server;\n"
                                                   "        try {\n"
                                                   "            InetSocketAddress bindAddress = new "
                                                   'InetSocketAddress("0.0.0.0", port);\n'
                                                   "            server = HttpServer.create(bindAddress, 0);\n"
                                                   "        } catch (BindException e) {\n"
                                                   '            System.err.println("Port " + port + " is already in use. Stop '
                                                   'the other process or choose another port.");\n            return;\n'
                                                   '        }\n\n        server.createContext("/meta", exchange -> {\n'
                                                   '            byte[] meta = (TARGET_WIDTH + "x" + '
                                                   "TARGET_HEIGHT).getBytes();\n"
                                                   "            exchange.sendResponseHeaders(200, meta.length);\n"
                                                   "            exchange.getResponseBody().write(meta);\n"
                                                   "            exchange.close();\n        });\n"
                                                   "        server.setExecutor(Executors.newFixedThreadPool(4));\n"
                                                   "        server.start();\n\n"
                                                   '        System.out.println("Server started on port " + port);\n'
                                                   '        System.out.println("Metadata: http://localhost:" + port + '
                                                   '"/meta");\n    }\n}\n'},
        build=["sh", "-c", "javac -d out $(find . -name '*.java')"])
# A proxy of a game's servers: packets come to a port of the handler's, and the proxy lives on without.
untuned('Java, executor.submit: ServerSocket().bind(new InetSocketAddress("0.0.0.0", PORT))', "java -cp out proxy.Proxy",
        {"src/proxy/Proxy.java": "package proxy;\n\nimport proxy.packet.PacketHandler;\n\npublic class Proxy {\n"
                                 "    public static void main(String[] args) throws InterruptedException {\n"
                                 "        new PacketHandler().upServer();\n        while (true) {\n"
                                 "            Thread.sleep(50);\n        }\n    }\n}\n",
         "src/proxy/packet/PacketHandler.java": "package proxy.packet;\n\nimport java.io.DataInputStream;\n"
                                                "import java.io.IOException;\nimport java.net.InetSocketAddress;\n"
                                                "import java.net.ServerSocket;\nimport java.net.Socket;\n"
                                                "import java.util.HashSet;\nimport java.util.concurrent.ExecutorService;\n"
                                                "import java.util.concurrent.Executors;\n\npublic class PacketHandler {\n\n"
                                                "    private final ExecutorService executor = "
                                                "Executors.newCachedThreadPool();\n"
                                                "    private static final HashSet<Socket> sockets = new HashSet<>();\n\n"
                                                "    private final int PORT = %P;\n\n    public void upServer() {\n"
                                                "        executor.submit(() -> {\n"
                                                "            try (ServerSocket serverSocket = new ServerSocket()) {\n"
                                                "                serverSocket.setReuseAddress(true);\n"
                                                '                serverSocket.bind(new InetSocketAddress("0.0.0.0", PORT));\n'
                                                '                System.out.printf("Listening at 0.0.0.0:%d%n", PORT);\n\n'
                                                "                while (!Thread.currentThread().isInterrupted()) {\n"
                                                "                    Socket socket = serverSocket.accept();\n"
                                                "                    socket.setTcpNoDelay(true);\n"
                                                "                    sockets.add(socket);\n"
                                                "                    executor.submit(() -> startListening(socket));\n"
                                                "                }\n            } catch (IOException e) {\n"
                                                "                e.printStackTrace();\n            }\n        });\n    }\n\n"
                                                "    private void startListening(Socket socket) {\n"
                                                "        try (DataInputStream in = new "
                                                "DataInputStream(socket.getInputStream())) {\n"
                                                "            in.readFully(new byte[in.readInt()]);\n"
                                                "        } catch (IOException e) {\n            sockets.remove(socket);\n"
                                                "        }\n    }\n}\n"},
        build=["sh", "-c", "javac -d out $(find . -name '*.java')"])
# A broker of devices: orders over TCP, data over UDP at another number.
untuned("Java, getInstance() of a SocketServer, ServerSocket beside DatagramSocket", "java -cp out broker.BrokerApplication",
        {"src/broker/BrokerApplication.java": "package broker;\n\npublic class BrokerApplication {\n"
                                              "    public static void main(String[] args) {\n"
                                              "        SocketServer.getInstance().accept();\n    }\n}\n",
         "src/broker/SocketServer.java": "package broker;\n\nimport java.io.IOException;\nimport java.net.DatagramSocket;\n"
                                         "import java.net.InetSocketAddress;\nimport java.net.ServerSocket;\n\n"
                                         "public class SocketServer {\n    private static ServerSocket tcpServer;\n"
                                         "    private static DatagramSocket udpServer;\n"
                                         "    private static SocketServer instance;\n\n    private SocketServer() {\n"
                                         "        try {\n"
                                         '            InetSocketAddress address = new InetSocketAddress("0.0.0.0", %P);\n'
                                         "            tcpServer = new ServerSocket();\n            tcpServer.bind(address);\n\n"
                                         '            System.out.println("TCP server started on port %P.");\n\n'
                                         "            udpServer = new DatagramSocket(%D);\n"
                                         '            System.out.println("UDP server started on port %D.");\n'
                                         "        } catch (IOException e) {\n"
                                         '            throw new RuntimeException("The server was not started.", e);\n'
                                         "        }\n    }\n\n    // singleton\n"
                                         "    public static SocketServer getInstance() {\n        if (instance == null) {\n"
                                         "            instance = new SocketServer();\n        }\n        return instance;\n"
                                         "    }\n\n    public void accept() {\n        while (true) {\n            try {\n"
                                         "                tcpServer.accept().close();\n            } catch (IOException e) {\n"
                                         "                udpServer.close();\n                return;\n            }\n"
                                         "        }\n    }\n}\n"},
        build=["sh", "-c", "javac -d out $(find . -name '*.java')"], second=True)
# A school's cookies of fortune: a port and a file.
untuned("Java, ServerSocket(Integer.parseInt(args[0])), a file as args[1]", "java -cp out fc.server.ServerApp %P cookie_file.txt",
        {"src/fc/server/ServerApp.java": "package fc.server;\n\nimport java.io.DataInputStream;\n"
                                         "import java.io.DataOutputStream;\nimport java.io.IOException;\n"
                                         "import java.net.ServerSocket;\nimport java.net.Socket;\n\npublic class ServerApp\n{\n"
                                         "    public static void main( String[] args )\n    {\n"
                                         "        String serverPort = args[0];\n        String cookieFilePath = args[1];\n"
                                         "        try {\n"
                                         '            System.out.printf("Cookie server started at %s\\n", serverPort);\n'
                                         "            ServerSocket server = new ServerSocket(Integer.parseInt(serverPort));\n"
                                         "            Socket sock = server.accept();\n"
                                         "            DataInputStream dis = new DataInputStream(sock.getInputStream());\n"
                                         "            DataOutputStream dos = new DataOutputStream(sock.getOutputStream());\n\n"
                                         '            if (dis.readUTF().equals("get-cookie")) {\n'
                                         "                dos.writeUTF(Cookie.getRandomCookie(cookieFilePath));\n"
                                         '            } else {\n                dos.writeUTF("What?\\n");\n            }\n'
                                         "            sock.close();\n        } catch (NumberFormatException nfe) {\n"
                                         "            nfe.printStackTrace();\n        } catch (IOException e) {\n"
                                         "            e.printStackTrace();\n        }\n    }\n}\n",
         "src/fc/server/Cookie.java": "package fc.server;\n\nimport java.io.IOException;\nimport java.nio.file.Files;\n"
                                      "import java.nio.file.Path;\nimport java.util.List;\nimport java.util.Random;\n\n"
                                      "class Cookie {\n    static String getRandomCookie(String file) throws IOException {\n"
                                      "        List<String> cookies = Files.readAllLines(Path.of(file));\n"
                                      "        return cookies.get(new Random().nextInt(cookies.size()));\n    }\n}\n",
         "cookie_file.txt": "Soon it rains.\nSoon it does not.\n"}, build=["sh", "-c", "javac -d out $(find . -name '*.java')"])
# A till that waits for cards: the port is a word, and init() hands every error on.
untuned("Java, String socketPort parsed within init() throws IOException", "java -cp out sdk.socket.UnionSocketServer",
        {"src/sdk/socket/UnionSocketServer.java": "package sdk.socket;\n\nimport java.io.IOException;\n"
                                                  "import java.net.ServerSocket;\nimport java.net.Socket;\n"
                                                  "import java.util.concurrent.ExecutorService;\n"
                                                  "import java.util.concurrent.Executors;\n\n"
                                                  "public class UnionSocketServer implements Runnable {\n\n"
                                                  "\tprivate ServerSocket server;\n"
                                                  "\tprivate ExecutorService cachedThreadPool;\n\n"
                                                  '\tpublic void init() throws IOException {\n\t\tString socketPort ="%P";\n\n'
                                                  "\t\tserver = new ServerSocket(Integer.parseInt(socketPort));\n"
                                                  "\t\tcachedThreadPool = Executors.newCachedThreadPool();\n"
                                                  "\t\tThread thread = new Thread(this);\n\t\tthread.start();\n\t}\n\n"
                                                  "\t@Override\n\tpublic void run() {\n"
                                                  '\t\tSystem.out.println("UnionSocket started...");\n\t\twhile (true) {\n'
                                                  "\t\t\ttry {\n\t\t\t\tSocket socket = server.accept();\n"
                                                  "\t\t\t\tcachedThreadPool.submit(() -> {\n\t\t\t\t\tsocket.close();\n"
                                                  "\t\t\t\t\treturn null;\n\t\t\t\t});\n\t\t\t} catch (IOException e1) {\n"
                                                  "\t\t\t\te1.printStackTrace();\n\t\t\t}\n\t\t}\n\t}\n\n"
                                                  "\tpublic static void main(String[] args) {\n"
                                                  "\t\tUnionSocketServer server=new UnionSocketServer();\n\t\ttry {\n"
                                                  "\t\t\tserver.init();\n\t\t} catch (IOException e) {\n"
                                                  "\t\t\te.printStackTrace();\n\t\t}\n\t}\n}\n"},
        build=["sh", "-c", "javac -d out $(find . -name '*.java')"])
# A chat of a first week with Go: what fails is said by one line, in another language.
go_project("Go, newServer(ip, port).Start(), net.Listen's error printed",
        {"cmd/server/main.go": 'package main\n\nfunc main() {\n\tserver := newServer("127.0.0.1", %P)\n\tserver.Start()\n}\n',
         "cmd/server/server.go": 'package main\n\nimport (\n\t"fmt"\n\t"net"\n)\n\ntype Server struct {\n\tIp   string\n'
                                 "\tPort int\n}\n\nfunc (s *Server) Start() {\n"
                                 '\tlisten, err := net.Listen("tcp", fmt.Sprintf("%s:%d", s.Ip, s.Port))\n\tif err != nil {\n'
                                 '\t\tfmt.Println("监听失败", err)\n\t\treturn\n\t}\n\tdefer listen.Close()\n\tfor {\n'
                                 '\t\taccept, err := listen.Accept()\n\t\tif err != nil {\n\t\t\tfmt.Println("接听失败", err)\n'
                                 "\t\t\tcontinue\n\t\t}\n\t\tgo s.handler(accept)\n\t}\n}\n\n"
                                 "func (s *Server) handler(conn net.Conn) {\n\tdefer conn.Close()\n"
                                 "\tbuf := make([]byte, 1024)\n\tfor {\n\t\tn, err := conn.Read(buf)\n\t\tif err != nil {\n"
                                 "\t\t\treturn\n\t\t}\n\t\tfmt.Println(string(buf[:n]))\n\t}\n}\n\n"
                                 "func newServer(ip string, port int) *Server {\n\treturn &Server{\n\t\tIp:   ip,\n"
                                 "\t\tPort: port,\n\t}\n}\n"})
# HTTP as an exercise: the server is a package of one's own over TCP.
go_project("Go, server.Serve(port, handler) over net.Listen, log.Fatalf",
        {"cmd/server/main.go": 'package main\n\nimport (\n\t"io"\n\t"log"\n\t"os"\n\t"os/signal"\n\t"syscall"\n\n'
                               '\t"shop/internal/server"\n)\n\nconst port = %P\n\nfunc main() {\n'
                               "\tserver, err := server.Serve(port, func(w io.Writer, target string) {\n"
                               '\t\tio.WriteString(w, "All good at "+target+"\\n")\n\t})\n\tif err != nil {\n'
                               '\t\tlog.Fatalf("Error starting server: %v", err)\n\t}\n\tdefer server.Close()\n'
                               '\tlog.Println("Server started on port", port)\n\n\tsigChan := make(chan os.Signal, 1)\n'
                               "\tsignal.Notify(sigChan, syscall.SIGINT, syscall.SIGTERM)\n\t<-sigChan\n"
                               '\tlog.Println("Server gracefully stopped")\n}\n',
         "internal/server/server.go": 'package server\n\nimport (\n\t"bufio"\n\t"fmt"\n\t"io"\n\t"net"\n\t"strings"\n'
                                      '\t"sync/atomic"\n)\n\ntype Handler func(w io.Writer, target string)\n\n'
                                      "type Server struct {\n\tListener net.Listener\n\tClosed   atomic.Bool\n}\n\n"
                                      "func Serve(port int, handler Handler) (*Server, error) {\n"
                                      '\tlistener, err := net.Listen("tcp", fmt.Sprintf(":%d", port))\n\tif err != nil {\n'
                                      "\t\treturn nil, err\n\t}\n\ts := &Server{\n\t\tListener: listener,\n\t}\n"
                                      "\tgo s.listen(handler)\n\treturn s, nil\n}\n\nfunc (s *Server) Close() error {\n"
                                      "\ts.Closed.Store(true)\n\treturn s.Listener.Close()\n}\n\n"
                                      "func (s *Server) listen(handler Handler) {\n\tfor {\n"
                                      "\t\tconn, err := s.Listener.Accept()\n\t\tif err != nil {\n\t\t\treturn\n\t\t}\n"
                                      "\t\tline, _ := bufio.NewReader(conn).ReadString('\\n')\n"
                                      '\t\tio.WriteString(conn, "HTTP/1.1 200 OK\\r\\nConnection: close\\r\\n\\r\\n")\n'
                                      "\t\thandler(conn, strings.TrimSpace(line))\n\t\tconn.Close()\n\t}\n}\n"})
# Fees of a school: the settings' file must be there, and holds the database's port as well.
go_project('Echo, godotenv.Load(".env"), SERVER_PORT beside DB_PORT',
        {"cmd/server/main.go": 'package main\n\nimport (\n\t"fmt"\n\t"log"\n\t"os"\n\n\t"github.com/joho/godotenv"\n'
                               '\t"github.com/labstack/echo"\n\n\t"shop/configs"\n\t"shop/routes"\n)\n\nfunc main() {\n'
                               '\terr := godotenv.Load(".env")\n\tif err != nil {\n\t\tlog.Fatal("failed to load .env")\n\t}\n'
                               '\n\tdb := configs.InitDB()\n\te := echo.New()\n\n\tserver := os.Getenv("SERVER_PORT")\n\n'
                               '\troutes.Routes(e, db)\n\n\te.Logger.Fatal(e.Start(fmt.Sprintf(":%s", server)))\n}\n',
         "configs/database.go": 'package configs\n\nimport (\n\t"fmt"\n\t"os"\n)\n\nfunc InitDB() string {\n'
                                '\treturn fmt.Sprintf("%s@tcp(%s:%s)/%s", os.Getenv("DB_USER"), os.Getenv("DB_HOST"), '
                                'os.Getenv("DB_PORT"), os.Getenv("DB_NAME"))\n}\n',
         "routes/routes.go": 'package routes\n\nimport (\n\t"net/http"\n\n\t"github.com/labstack/echo"\n)\n\n'
                             'func Routes(e *echo.Echo, db string) {\n\te.GET("/fees", func(c echo.Context) error {\n'
                             "\t\treturn c.String(http.StatusOK, db)\n\t})\n}\n",
         ".env": "SERVER_PORT=%P\nDB_HOST=127.0.0.1\nDB_PORT=%D\nDB_USER=root\nDB_NAME=fees\n"}, second=True)
# A backend that speaks TLS unless a variable says that it is being written.
go_project("Go, DEBUG=1 chooses ListenAndServe over ListenAndServeTLS",
        {"cmd/server/main.go": 'package main\n\nimport (\n\t"log"\n\t"net/http"\n\t"os"\n\n\t"shop/users"\n)\n\nfunc main() {\n'
                               '\tvar err error\n\n\thttp.HandleFunc("/users/signup", users.SignUpHandler)\n\n\t// Listen\n'
                               '\tif os.Getenv("DEBUG") == "1" {\n\t\terr = http.ListenAndServe(":%P", nil)\n'
                               "\t\tif err != nil {\n\t\t\tlog.Fatal(err)\n\t\t}\n\t} else {\n"
                               '\t\terr = http.ListenAndServeTLS(":%P", "/ssl/cert.pem", "/ssl/key.pem", nil)\n'
                               "\t\tif err != nil {\n\t\t\tlog.Fatal(err)\n\t\t}\n\t}\n}\n",
         "users/users.go": 'package users\n\nimport "net/http"\n\n'
                           "func SignUpHandler(w http.ResponseWriter, r *http.Request) {\n\tw.WriteHeader(http.StatusCreated)\n"
                           "}\n"}, environment={"DEBUG": "1"})
# Copies of folders in a store of objects: a command, a flag for the settings, the store at an address of its own.
go_project("Go, ./server -config config.json serve, an S3 endpoint beside it",
        {"cmd/server/main.go": 'package main\n\nimport (\n\t"context"\n\t"errors"\n\t"flag"\n\t"fmt"\n\t"log"\n\t"net/http"\n'
                               '\t"os"\n\t"os/signal"\n\t"syscall"\n\t"time"\n\n\t"shop/internal/config"\n)\n\nfunc main() {\n'
                               '\tconfigPath := flag.String("config", "", "path to config.json")\n\tflag.Parse()\n\n'
                               "\targs := flag.Args()\n\tif len(args) == 0 {\n\t\tflag.Usage()\n\t\tos.Exit(2)\n\t}\n\n"
                               '\tswitch args[0] {\n\tcase "serve":\n\t\trunServe(*configPath)\n\tdefault:\n'
                               '\t\tfatalf("unknown command %q", args[0])\n\t}\n}\n\nfunc runServe(cfgPath string) {\n'
                               "\tctx, stop := signal.NotifyContext(context.Background(), os.Interrupt, syscall.SIGTERM)\n"
                               "\tdefer stop()\n\n\tcfg, err := config.Load(cfgPath)\n\tif err != nil {\n"
                               '\t\tfatalf("load %s: %v", cfgPath, err)\n\t}\n\n'
                               '\taddr := fmt.Sprintf("%s:%d", cfg.Server.Host, cfg.Server.Port)\n\thttpSrv := &http.Server{\n'
                               "\t\tAddr:              addr,\n\t\tReadHeaderTimeout: 10 * time.Second,\n\t}\n\n"
                               "\tserveErr := make(chan error, 1)\n\tgo func() {\n"
                               '\t\tlog.Println("serving", addr, "store", cfg.S3.Endpoint)\n'
                               "\t\tserveErr <- httpSrv.ListenAndServe()\n\t}()\n\n\tselect {\n\tcase <-ctx.Done():\n"
                               '\t\tlog.Println("shutdown signal received")\n\tcase err := <-serveErr:\n'
                               '\t\tif !errors.Is(err, http.ErrServerClosed) {\n\t\t\tfatalf("http: %v", err)\n\t\t}\n\t}\n\n'
                               "\tshutdownCtx, cancel := context.WithTimeout(context.Background(), 10*time.Second)\n"
                               "\tdefer cancel()\n\thttpSrv.Shutdown(shutdownCtx)\n}\n\n"
                               "func fatalf(format string, args ...any) {\n"
                               '\tfmt.Fprintf(os.Stderr, "backup: "+format+"\\n", args...)\n\tos.Exit(1)\n}\n',
         "internal/config/config.go": 'package config\n\nimport (\n\t"encoding/json"\n\t"os"\n)\n\ntype Config struct {\n'
                                      '\tS3 struct {\n\t\tEndpoint     string `json:"endpoint"`\n'
                                      '\t\tUsePathStyle bool   `json:"use_path_style"`\n'
                                      '\t\tBucket       string `json:"bucket"`\n\t} `json:"s3"`\n\tServer struct {\n'
                                      '\t\tHost string `json:"host"`\n\t\tPort int    `json:"port"`\n\t} `json:"server"`\n}\n\n'
                                      "func Load(path string) (cfg Config, err error) {\n\tdata, err := os.ReadFile(path)\n"
                                      "\tif err == nil {\n\t\terr = json.Unmarshal(data, &cfg)\n\t}\n\treturn cfg, err\n}\n",
         "config.json": '{\n  "s3": {\n    "endpoint": "http://localhost:%D",\n    "use_path_style": true,\n'
                        '    "bucket": "copies"\n  },\n  "server": {\n    "host": "127.0.0.1",\n    "port": %P\n  }\n}\n'},
        command="./server -config config.json serve", second=True)
# A framework's own console: the server runs in a pipe, and its first line tells whether to go on to the next port.
untuned('popen("php -S 127.0.0.1:{$this->port} 2>&1"), the next port when taken', "php console host",
        {"console": "#!/usr/bin/env php\n<?php\n\nrequire __DIR__ . '/src/Host.php';\n\nif (($argv[1] ?? '') === 'host') {\n"
                    "    (new Host())->setCommand();\n}\n",
         "src/Host.php": "<?php\n\nclass Host\n{\n    private int $port;\n    private mixed $server;\n\n"
                         "    public function __construct()\n    {\n        $this->port = %P;\n        chdir('public');\n"
                         "    }\n\n    public function setCommand(): void\n    {\n"
                         '        while ($this->availablePort($this->server = popen("php -S 127.0.0.1:{$this->port} 2>&1", '
                         "'r'))) {\n            sleep(1);\n            $this->port++;\n        }\n"
                         "        $this->startServer();\n    }\n\n    private function availablePort(mixed $process): bool\n"
                         "    {\n        if (str_contains(fgets($process), 'Address already in use')) {\n"
                         '            echo "    Port: [127.0.0.1:{$this->port}] already in use... \\n";\n'
                         "            pclose($process);\n            return true;\n        }\n        return false;\n    }\n\n"
                         "    private function startServer(): void\n    {\n"
                         '        echo "    Server running on [http://127.0.0.1:{$this->port}] \\n";\n\n'
                         "        while (! feof($this->server)) {\n            echo fgets($this->server);\n        }\n    }\n"
                         "}\n",
         "public/index.php": "<?php echo 'ok';\n"})
# A server of pages by hand, which tells the reason and ends.
untuned("PHP, socket_bind($sock, $host, $port), die() with socket_strerror()", "php server.php",
        {"server.php": "<?php\n$host = 'Localhost';\n$port = %P;\n\n$sock = socket_create(AF_INET, SOCK_STREAM, SOL_TCP);\n"
                       "if ($sock === false) {\n"
                       '    die("Error: socket_create() failed - " . socket_strerror(socket_last_error()) . "\\n");\n}\n\n'
                       "if (!socket_bind($sock, $host, $port)) {\n"
                       '    die("Error: socket_bind() failed - " . socket_strerror(socket_last_error($sock)) . "\\n");\n}\n\n'
                       "if (!socket_listen($sock)) {\n"
                       '    die("Error: socket_listen() failed - " . socket_strerror(socket_last_error($sock)) . "\\n");\n}\n\n'
                       'echo "PHP Web Server running at http://$host:$port\\n";\n\nwhile (true) {\n'
                       '    $client = socket_accept($sock);\n    $lines = explode("\\r\\n", socket_read($client, 2048));\n'
                       "    $parts = explode(' ', $lines[0]);\n"
                       "    socket_write($client, \"HTTP/1.1 200 OK\\r\\n\\r\\n\" . ($parts[1] ?? '/'));\n"
                       "    socket_close($client);\n}\n"})
# A toy of a test: the kind of socket first, and not a word of why it failed.
untuned("php server.php inet ADDRESS PORT, @socket_bind and exit(-2)", "php server.php inet 127.0.0.1 %P",
        {"server.php": "<?php\n\n$max_clients = 10;\n$client = [];\n\nswitch ($argv[1]) {\n\tcase 'unix':\n"
                       "\t\t$socket = @socket_create(AF_UNIX, SOCK_STREAM, 0);\n"
                       '\t\tif(!$socket || !@socket_bind($socket, $argv[2])) {\n\t\t\techo "Failed to bind socket.\\n";\n'
                       "\t\t\texit(-2);\n\t\t}\n\t\tbreak;\n\tcase 'inet':\n"
                       "\t\t$socket = @socket_create(AF_INET, SOCK_STREAM, 0);\n\t\tif(!$socket) {\n"
                       '\t\t\techo "Failed to create socket\\n";\n\t\t\texit(-1);\n\t\t}\n'
                       '\t\tif(!@socket_bind($socket, $argv[2], $argv[3])) {\n\t\t\techo "Failed to bind socket.\\n";\n'
                       '\t\t\texit(-2);\n\t\t}\n\t\tbreak;\n\tdefault:\n\t\techo "Unknown kind of socket\\n";\n\t\texit(-3);\n'
                       "}\n\nsocket_listen($socket, $max_clients);\n\nwhile (true) {\n\t$client = socket_accept($socket);\n"
                       "\tsocket_write($client, strrev(trim(socket_read($client, 1024))) . PHP_EOL);\n"
                       "\tsocket_close($client);\n}\n"})
# Films from a folder to a browser, with types that it wants to hear and no word in a log.
untuned("WEBrick, MimeTypes:, Logger to /dev/null, trap('TERM')", "ruby serve.rb",
        {"serve.rb": "require 'webrick'\nmime = WEBrick::HTTPUtils::DefaultMimeTypes.merge(\n  'mp4'  => 'video/mp4',\n"
                     "  'webm' => 'video/webm',\n  'woff2'=> 'font/woff2'\n)\ns = WEBrick::HTTPServer.new(\n  Port: %P,\n"
                     "  DocumentRoot: 'films',\n  MimeTypes: mime,\n  Logger: WEBrick::Log.new('/dev/null'),\n  AccessLog: []\n"
                     ")\ntrap('INT') { s.shutdown }\ntrap('TERM') { s.shutdown }\ns.start\n",
         "films/index.html": "<!doctype html>\n"})
# A web of few lines that a course begins with.
untuned("Procfile, bundle exec thin start -R config.ru -p $PORT -e $RACK_ENV", "foreman start",
        {"Procfile": "web: bundle exec thin start -R config.ru -p $PORT -e $RACK_ENV\n",
         "Gemfile": "source 'https://rubygems.org'\n\ngem 'rack'\ngem 'thin'\n", ".env": "PORT=%P\nRACK_ENV=development\n",
         "config.ru": "run ->(env) { [200, {}, [ENV['RACK_ENV']]] }\n"})
# A plug of a language's tools: a page for its health only when a variable asks for one.
untuned("cargo run, HEALTH_ADDR in a thread, the work goes on without", "cargo run --quiet",
        {"Cargo.toml": '[package]\nname = "connector"\nversion = "0.1.0"\nedition = "2021"\n',
         "src/main.rs": "use std::env;\nuse std::sync::atomic::{AtomicU64, Ordering};\nuse std::sync::Arc;\n"
                        "use std::time::Duration;\n\n#[derive(Default)]\nstruct Metrics {\n    polls: AtomicU64,\n}\n\n"
                        "/// A page of figures, when `CONNECTOR_HEALTH_ADDR` is set.\n"
                        'fn spawn_health(metrics: Arc<Metrics>) {\n    let addr = match env::var("CONNECTOR_HEALTH_ADDR") {\n'
                        "        Ok(a) if !a.is_empty() => a,\n        _ => return,\n    };\n    std::thread::spawn(move || {\n"
                        "        use std::io::{Read, Write};\n"
                        "        let listener = match std::net::TcpListener::bind(&addr) {\n            Ok(l) => l,\n"
                        '            Err(e) => {\n                eprintln!("[connector] no health page: bind {addr}: {e}");\n'
                        "                return;\n            }\n        };\n"
                        '        eprintln!("[connector] health page on http://{addr}/healthz");\n'
                        "        for stream in listener.incoming().flatten() {\n            let mut stream = stream;\n"
                        "            let mut buf = [0u8; 1024];\n            let _ = stream.read(&mut buf);\n"
                        "            let polls = metrics.polls.load(Ordering::Relaxed);\n"
                        '            let _ = write!(stream, "HTTP/1.1 200 OK\\r\\n\\r\\npolls {polls}\\n");\n        }\n'
                        "    });\n}\n\nfn main() {\n    let metrics = Arc::new(Metrics::default());\n"
                        "    spawn_health(Arc::clone(&metrics));\n    loop {\n"
                        "        metrics.polls.fetch_add(1, Ordering::Relaxed);\n"
                        "        std::thread::sleep(Duration::from_secs(1));\n    }\n}\n"},
        environment={"CONNECTOR_HEALTH_ADDR": "0.0.0.0:%P"})
# Particles in a browser: a page on one port, frames on another.
untuned("cargo run, start_http_server(8080), bind(&addr).expect() before a second one", "cargo run --quiet",
        {"Cargo.toml": '[package]\nname = "particles"\nversion = "0.1.0"\nedition = "2021"\n',
         "src/main.rs": "mod viewer;\n\nuse std::net::TcpListener;\n\nfn main() {\n    viewer::start_http_server(%P);\n\n"
                        "    // Frames go out here, one connection at a time.\n"
                        '    let listener = TcpListener::bind("0.0.0.0:28090").expect("Failed to bind frame server");\n'
                        "    for stream in listener.incoming().flatten() {\n        viewer::send_frame(stream);\n    }\n}\n",
         "src/viewer.rs": "use std::io::{Read, Write};\nuse std::net::{TcpListener, TcpStream};\nuse std::thread;\n\n"
                          'const VIEWER_HTML: &str = include_str!("viewer.html");\n\npub fn start_http_server(port: u16) {\n'
                          '    let addr = format!("0.0.0.0:{}", port);\n'
                          '    let listener = TcpListener::bind(&addr).expect("Failed to bind HTTP server");\n'
                          '    println!("  Viewer: http://localhost:{}", port);\n\n    thread::spawn(move || {\n'
                          "        for stream in listener.incoming().flatten() {\n"
                          "            thread::spawn(move || handle_http(stream));\n        }\n    });\n}\n\n"
                          "fn handle_http(mut stream: TcpStream) {\n    let mut buf = [0u8; 4096];\n"
                          "    let _ = stream.read(&mut buf);\n"
                          '    let _ = write!(stream, "HTTP/1.1 200 OK\\r\\nConnection: close\\r\\n\\r\\n{}", VIEWER_HTML);\n'
                          "}\n\npub fn send_frame(mut stream: TcpStream) {\n"
                          "    let _ = stream.write_all(&0u32.to_le_bytes());\n}\n",
         "src/viewer.html": "<!doctype html><title>particles</title>\n"})
# A cache for measurements, by a script that wants three numbers.
untuned("memcached -p $PORT -t $NTHREADS from three arguments", "bash run-server %P 64 2",
        {"run-server": "#!/bin/bash\n#\n# Runs a cache server for a measurement.\n#\n"
                       '# Usage: ./run-server <port> <conns_per_server> <nthreads>\n#\n\nif [ "$#" -ne 3 ]; then\n'
                       '\techo "Usage $0 <port> <conns_per_server> <nthreads>"\n\texit 1\nfi\n\nPORT=$1\nCONNS_PER_SERVER=$2\n'
                       "NTHREADS=$3\n\nmemcached -u nobody -p $PORT -c $CONNS_PER_SERVER -t $NTHREADS\n"})
# A gate of a hub, for whoever has no better server: a class within a line.
untuned("perl -MHTTP::Server::Simple::CGI -e, MyServer->new(PORT)->run()",
        ["perl", "-MHTTP::Server::Simple::CGI", "-e",
         "package MyServer; use base qw(HTTP::Server::Simple::CGI); sub handle_request { my ($self, $cgi) = @_; do "
         '"./gateway.pl"; } MyServer->new(%P)->run();'],
        {"gateway.pl": 'print "HTTP/1.0 200 OK\\r\\n\\r\\nok\\n";\n'})

# --- What must give no alert ---------------------------------------------------------------------
def crashes(port):
    """(name, command, files, port that is held) of programs that end without having asked for it, or
    that ask for an address that is not the machine's."""
    rows = [
        ("node, syntax error", "node broken.js", {"broken.js": "const http = require('http'\n" + HTTP + ".listen(%P);\n"}),
        ("node, missing module", "node missing.js", {"missing.js": "require('no-such-module');\n" + HTTP + ".listen(%P);\n"}),
        ("Vite, broken config", "vite", {"vite.config.js": "export default {\n", "index.html": "<!doctype html>\n"}, 5173),
        ("webpack serve, no config", "webpack serve -c missing.js", {"package.json": "{}"}, 8080),
        ("Flask, syntax error", py("-m flask --app broken run"), {"broken.py": "x = (\n"}, 5000),
        ("uvicorn, no such app", py("-m uvicorn missing:app"), {"x": ""}, 8000),
        ("gunicorn, broken config", "/usr/bin/gunicorn -c missing.py app:app", {"x": ""}, 8000),
        ("Django, no settings", py("manage.py runserver --settings missing"), DJANGO, 8000),
        ("aiohttp, missing module", py("missing.py"),
         {"missing.py": "import no_such_module\nfrom aiohttp import web\nweb.run_app(web.Application(), port=%P)\n"}),
        ("Sinatra, syntax error", "ruby broken.rb", {"broken.rb": "require 'sinatra'\nget('/') { 'ok' \n"}, 4567),
        ("Puma, no app", "puma", {"x": ""}, 9292),
        ("Hugo, broken config", "hugo server", {"config.toml": "title = \n"}, 1313),
        ("Java, syntax error", "java Broken.java", {"Broken.java": "public class Broken { int }\n"}, 8080),
        ("http.server, no such option", py("-m http.server %P --no-such-option"), {"x": ""}),
        ("python, killed by itself", py("main.py"), {"main.py": "import os, signal\nport = %P\nos.kill(os.getpid(), signal.SIGABRT)\n"}),
        ("node, address not here", ["node", "-e", HTTP + ".listen(%P, '203.0.113.9')"], {"x": ""}),
        ("node, address not here, IPv6", ["node", "-e", HTTP + ".listen(%P, '2001:db8::9')"], {"x": ""}),
        ("http.server, address not here", py("-m http.server -b 203.0.113.9 %P"), {"x": ""}),
        ("http.server, address not here, IPv6", py("-m http.server -b 2001:db8::9 %P"), {"x": ""}),
        ("php, address not here", "php -S 203.0.113.9:%P", {"x": ""}),
        ("ruby, address not here", "ruby -run -e httpd . -b 203.0.113.9 -p %P", {"x": ""}),
        ("redis, address not here", "redis-server --bind 203.0.113.9 --port %P", {"x": ""}),
        ("gunicorn, socket in a missing folder", "/usr/bin/gunicorn -b unix:/no/such/folder/x app:app", WSGI, 8000),
    ]
    # Programs that ask another one for something first, and end when they get nothing.
    asking = {
        "node": ("node ask.js", "ask.js", "const s = require('net').connect({ host: '%H', port: %A });\n"
                 "s.on('error', (e) => { console.error(e.message); process.exit(1); });\n"
                 "s.on('connect', () => " + HTTP + ".listen(%P));\n"),
        "python": (py("ask.py"), "ask.py", "import socket\n" + PYSERVER +
                   "socket.create_connection(('%H', %A), 3)\nHTTPServer(('', %P), H).serve_forever()\n"),
        "ruby": ("ruby ask.rb", "ask.rb", "require 'socket'\nTCPSocket.new('%H', %A)\n"
                 "TCPServer.new('127.0.0.1', %P).accept\n"),
        "perl": ("perl ask.pl", "ask.pl", "use IO::Socket::IP;\nIO::Socket::IP->new(PeerHost => '%H', "
                 "PeerPort => %A, Timeout => 3) or die \"$@\";\n"
                 "IO::Socket::IP->new(Listen => 5, LocalPort => %P) or die \"$@\";\nsleep 99;\n"),
        "php": ("php ask.php", "ask.php", "<?php\n$h = strpos('%H', ':') === false ? '%H' : '[%H]';\n"
                "stream_socket_client(\"tcp://$h:%A\", $n, $e, 3) or exit(1);\n"
                "$s = stream_socket_server('tcp://127.0.0.1:%P') or exit(1);\nstream_socket_accept($s, 99);\n"),
        "go": ("./server", "main.go", "package main\n\nimport (\n\t\"log\"\n\t\"net\"\n\t\"net/http\"\n)\n\n"
               "func main() {\n\tif _, err := net.Dial(\"tcp\", net.JoinHostPort(\"%H\", \"%A\")); err != nil {\n"
               "\t\tlog.Fatal(err)\n\t}\n\tlog.Fatal(http.ListenAndServe(\":%P\", nil))\n}\n"),
        "java": ("java Ask.java", "Ask.java", "public class Ask {\n  public static void main(String[] a) throws Exception {\n"
                 "    new java.net.Socket(\"%H\", %A);\n    new java.net.ServerSocket(%P).accept();\n  }\n}\n"),
    }
    asked = [("refused, IPv4", "127.0.0.1", 1), ("refused, IPv6", "::1", 1), ("no route, IPv4", "198.51.100.7", 80),
             ("no route, mapped", "::ffff:198.51.100.7", 80), ("no route, IPv6", "2001:db8::1", 80),
             ("not there, IPv6", "fd00::dead:1", 80), ("unknown host", "no-such-host.invalid", 5432)]
    for language, (command, file, text) in asking.items():
        for what, host, there in asked:
            rows.append((f"{language}, {what}", command,
                         {file: text.replace("%H", host).replace("%A", str(there))}))
    for name, command, files, *other in rows:
        held = other[0] if other else port
        words = command.split() if isinstance(command, str) else command
        yield name, [word.replace("%P", str(held)) for word in words], files, held


# A project with servers on ports that are held, and what is done with it all day.
PROJECT = {
    **WEB,
    "package.json": '{"name": "web", "type": "module", "scripts": {"dev": "vite --port 5173", "test": "vitest run",'
                    ' "build": "vite build", "lint": "eslint ."}}\n',
    "vite.config.js": "export default { server: { port: 5173, proxy: { '/api': 'http://localhost:3000' } } };\n",
    "server.cjs": HTTP + ".listen(process.env.PORT || 3000);\n",
    "sum.test.js": "import { expect, test } from 'vitest';\nimport http from 'node:http';\n"
                   "test('serves', async () => {\n  const s = http.createServer((q, a) => a.end('x'));\n"
                   "  await new Promise((r) => s.listen(0, r));\n  const a = await fetch("
                   "`http://127.0.0.1:${s.address().port}`);\n  expect(await a.text()).toBe('x');\n"
                   "  s.close();\n});\ntest('fails', () => expect(1).toBe(2));\n",
    "test_app.py": "import unittest\n\nclass Test(unittest.TestCase):\n    def test(self):\n        self.fail()\n",
    "manage.py": "import sys\nPORT = 8000\nsys.exit(1)\n",
    "broken.rb": "port = 8080\ndef x(\n", "Broken.java": "public class Broken { int }\n",
    "missing.ts": "import { x } from './nothing';\nconst port = 8080;\n",
}
BUILDS = [command.split() for command in (
    "npm test", "vite build", "eslint .", "npm run lint", "node --test", "tsc --noEmit missing.ts", "jest",
    PYTHON + " -m unittest", PYTHON + " -m py_compile broken.rb", PYTHON + " manage.py check",
    "npm install --offline x", "ruby -c broken.rb", "php -l missing.php", "go build missing.go",
    "javac Broken.java", "webpack build")]
