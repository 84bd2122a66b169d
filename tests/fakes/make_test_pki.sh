#!/bin/sh
# Makes a throw-away test PKI in the given folder (created when missing). Nothing here is ever committed:
# tests call this at run time.
#   ca.pem / ca.key              test CA
#   user.p12 wss.p12 tls.p12     PKCS#12 (AES, password "$PASS") signed by the CA, plus <name>.pem certificates
#   legacy.p12                   PKCS#12 with RC2-40 / 3DES, as old tools wrote them
#   server.pem / server.key      TLS server certificate for 127.0.0.1, signed by the CA
#   rogue.pem / rogue.key        self-signed server certificate for 127.0.0.1 that nobody trusts
set -eu
DIR=${1:?usage: make_test_pki.sh <folder> [password]}
PASS=${2:-Test-haslo1}
mkdir -p "$DIR"
cd "$DIR"

cat > ext.cnf <<'CNF'
[usr]
basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature,nonRepudiation,keyEncipherment
extendedKeyUsage=clientAuth,emailProtection
[srv]
basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=IP:127.0.0.1,DNS:localhost
CNF

openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 30 \
    -subj "/C=PL/O=Testowe Centrum/CN=Test CA Vesperin" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null

issue() { # name subject extension
    openssl req -newkey rsa:2048 -nodes -keyout "$1.key" -out "$1.csr" -subj "$2" 2>/dev/null
    openssl x509 -req -in "$1.csr" -CA ca.pem -CAkey ca.key -set_serial "$4" -days 30 \
        -extfile ext.cnf -extensions "$3" -out "$1.pem" 2>/dev/null
    rm -f "$1.csr"
}

issue user "/C=PL/O=Praktyka Lekarska/CN=Jan Kowalski/serialNumber=PESEL-80010112345" usr 1001
issue wss "/C=PL/O=Podmiot Testowy/CN=WSS Podmiot" usr 1002
issue tls "/C=PL/O=Podmiot Testowy/CN=TLS Podmiot" usr 1003
issue server "/C=PL/O=Fake P1/CN=127.0.0.1" srv 2001

for n in user wss tls; do
    openssl pkcs12 -export -inkey "$n.key" -in "$n.pem" -certfile ca.pem -name "$n" \
        -passout "pass:$PASS" -out "$n.p12"
done
openssl pkcs12 -export -legacy -certpbe PBE-SHA1-RC2-40 -keypbe PBE-SHA1-3DES -inkey user.key -in user.pem \
    -name legacy -passout "pass:$PASS" -out legacy.p12

openssl req -x509 -newkey rsa:2048 -nodes -keyout rogue.key -out rogue.pem -days 30 \
    -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1" 2>/dev/null

rm -f user.key wss.key tls.key ext.cnf
chmod 600 ./*.key ./*.p12
