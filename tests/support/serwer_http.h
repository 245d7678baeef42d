/*
 * Collects the bytes of each accepted socket until the blank line that ends the request headers,
 * logs the request in zadania, then writes one reply and closes the connection. Replies are looked
 * up by path in the table that ustaw and usun edit, so a test can change an answer between two
 * requests. uruchom has to come before adres, which reads the port that listening assigned.
 */
#pragma once
// For update tests: a small HTTP/1.1 server on loopback, answering GET requests from a table
// of paths. Runs in the test's thread; the client's local event loop serves it.

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace velmira::test {

class SerwerHttp : public QObject {
public:
    struct Odpowiedz {
        int status = 200;
        QByteArray tresc;
        QByteArray typ = "application/octet-stream";
    };
    struct Zadanie {
        QByteArray sciezka;
        QByteArray agent;  // User-Agent
    };

    SerwerHttp() {
        connect(&m_serwer, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_serwer.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { czytaj(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    // Port 0 lets the system pick a free port, so test programs running side by side do not
    // collide.
    bool uruchom() { return m_serwer.listen(QHostAddress::LocalHost, 0); }
    // "http://127.0.0.1:PORT" — the base address of the update server.
    QString adres() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_serwer.serverPort()); }
    void ustaw(const QByteArray& sciezka, const QByteArray& tresc, int status = 200, const QByteArray& typ = {}) {
        Odpowiedz o;
        o.status = status;
        o.tresc = tresc;
        // An empty typ keeps the default content type of Odpowiedz.
        if (!typ.isEmpty()) o.typ = typ;
        m_tabela[sciezka] = o;
    }
    void usun(const QByteArray& sciezka) { m_tabela.remove(sciezka); }
    QVector<Zadanie> zadania;

private:
    void czytaj(QTcpSocket* s) {
        QByteArray& bufor = m_bufory[s];
        bufor += s->readAll();
        const qsizetype koniec = bufor.indexOf("\r\n\r\n");
        // The headers may arrive in several pieces; the buffer keeps them until the next
        // readyRead.
        if (koniec < 0) return;
        const QList<QByteArray> linie = bufor.left(koniec).split('\n');
        // Ends the reference bufor, so the lines are copied out before this.
        m_bufory.remove(s);
        const QList<QByteArray> pierwsza = linie.value(0).trimmed().split(' ');
        Zadanie z;
        z.sciezka = pierwsza.value(1);
        for (const QByteArray& l : linie)
            if (l.toLower().startsWith("user-agent:")) z.agent = l.mid(11).trimmed();
        zadania.append(z);
        // The reply for a path that is not in the table.
        Odpowiedz o{404, "<html><body>404 Not Found</body></html>", "text/html"};
        const auto it = m_tabela.constFind(z.sciezka);
        if (it != m_tabela.constEnd()) o = *it;
        QByteArray naglowek = "HTTP/1.1 " + QByteArray::number(o.status) + (o.status == 200 ? " OK" : " Error") +
                              "\r\nContent-Type: " + o.typ +
                              "\r\nContent-Length: " + QByteArray::number(o.tresc.size()) +
                              "\r\nConnection: close\r\n\r\n";
        s->write(naglowek + o.tresc);
        s->flush();
        s->disconnectFromHost();
    }

    QTcpServer m_serwer;
    QHash<QByteArray, Odpowiedz> m_tabela;
    QHash<QTcpSocket*, QByteArray> m_bufory;
};

}  // namespace velmira::test
