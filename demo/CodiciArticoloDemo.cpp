#include "demo/CodiciArticoloDemo.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

QVariant t(const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); }

// A company setting (user 0: for everyone) only where it is not set.
void impostazione(Scrittura& w, int utente, const char* nome, const QString& valore)
{
    const QString filtro = utente ? QStringLiteral("UTENTE = :U") : QStringLiteral("UTENTE IS NULL");
    ParametriSql p{{QStringLiteral("NOME"), t(nome)}};
    if (utente) p.push_back({QStringLiteral("U"), utente});
    if (w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = :NOME AND ") + filtro, p)) return;
    p.push_back({QStringLiteral("TESTO"), valore});
    w.esegui(utente ? QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, "
                                     ":TESTO, :U)")
                    : QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
             p);
}

// A base folder of the installation with the flag `campo`, and a sub-folder
// of each user; true when it was made now.
bool cartellaBase(Scrittura& w, const QString& radice, const char* campo, const char* nome)
{
    if (w.riga(QStringLiteral("SELECT 1 FROM PERCORSIBASE WHERE %1 = 1").arg(QString::fromLatin1(campo)), {})) return false;
    const QString base = radice + QString::fromLatin1(nome) + QLatin1Char('/');
    const qint64 id = w.riga(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM PERCORSIBASE"), {})->at(0).asInt64();
    w.esegui(QStringLiteral("INSERT INTO PERCORSIBASE (ID, PERCORSO, %1) VALUES (:ID, :P, 1)").arg(QString::fromLatin1(campo)),
             {{QStringLiteral("ID"), id}, {QStringLiteral("P"), base}});
    for (int utente : {1, 2, 3}) {
        const QString sotto = QStringLiteral("utente%1").arg(utente);
        QDir().mkpath(base + sotto);
        w.inserisci("PERCORSIUTENTI", {{QStringLiteral("IDPERCORSO"), id}, {QStringLiteral("IDUTENTE"), utente}, {QStringLiteral("PERCORSO"), sotto}});
    }
    return true;
}

// A picture of the demo: a coloured field with a label.
void disegna(const QString& file, QColor colore, const QString& scritta, const char* formato, bool trasparente = false)
{
    QImage img(640, 480, trasparente ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    img.fill(trasparente ? QColor(0, 0, 0, 0) : colore);
    QPainter p(&img);
    QFont f = p.font();
    f.setPixelSize(trasparente ? 96 : 48);
    f.setBold(true);
    p.setFont(f);
    p.setPen(trasparente ? QColor(255, 255, 255, 140) : Qt::white);
    p.drawText(img.rect(), Qt::AlignCenter, scritta);
    p.end();
    img.save(file, formato);
}

} // namespace

void CaricaCodiciArticoloDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);

    // The composition: prefix P, the customer's last three characters,
    // classifications 1 to 3 (material, colour, family) and the ID in five digits.
    for (const auto& [nome, valore] : {std::pair{"CompCodAbilitaPrefisso", "1"}, {"CompCodPrefisso", "P"},
                                       {"CompCodAbilitaCodCli", "1"}, {"CompCodNCarCli", "3"}, {"CompCodAbilitaClass1", "1"},
                                       {"CompCodAbilitaClass2", "1"}, {"CompCodAbilitaClass3", "1"}, {"CompCodAbilitaID", "1"},
                                       {"CompCodNCarID", "5"}, {"AbilitaSemilavorati", "1"}})
        impostazione(w, 0, nome, QString::fromLatin1(valore));

    // The service classifications: labour, its kind, shift, time unit and place.
    const struct {
        int lista, codice;
        const char *descrizione, *descrizione1, *sigla;
    } voci[] = {{7, 9101, "MANOD", "Manodopera", "MAN"}, {7, 9102, "TRASP", "Trasporto", "TRA"},
                {8, 9101, "SPEC", "specializzata", "7"},   {8, 9102, "GEN", "generica", "3"},
                {9, 9101, "DIURNO", "diurna", "D"},        {10, 9101, "ORE", "a ore", "ORE"},
                {11, 9101, "SEDE", "in sede", "S"},        {11, 9102, "CLIENTE", "presso cliente", "C"}};
    for (const auto& v : voci) {
        const QString tabella = QStringLiteral("CLASSIFICAZIONE%1").arg(v.lista);
        if (w.riga(QStringLiteral("SELECT 1 FROM ") + tabella + QStringLiteral(" WHERE CODICE = :C OR DESCRIZIONE = :D"),
                   {{QStringLiteral("C"), v.codice}, {QStringLiteral("D"), t(v.descrizione)}}))
            continue;
        w.esegui(QStringLiteral("INSERT INTO ") + tabella +
                     QStringLiteral(" (CODICE, DESCRIZIONE, DESCRIZIONE1, DESCRIZIONE2) VALUES (:C, :D, :D1, :S)"),
                 {{QStringLiteral("C"), v.codice}, {QStringLiteral("D"), t(v.descrizione)}, {QStringLiteral("D1"), t(v.descrizione1)},
                  {QStringLiteral("S"), t(v.sigla)}});
    }

    // A processing step numbered as the finished-product wizard asks.
    if (!w.riga(QStringLiteral("SELECT 1 FROM LAVORAZ WHERE CODICE = '10'"), {}))
        w.inserisci("LAVORAZ", {{QStringLiteral("CODICE"), t("10")}, {QStringLiteral("DESCRIZIONE"), t("Confezione e stiratura")}});

    // A carton type of twelve pieces for the carton code.
    if (!w.riga(QStringLiteral("SELECT 1 FROM TIPICARTONI WHERE BARCODE = 'C12'"), {}))
        w.inserisci("TIPICARTONI", {{QStringLiteral("CODICE"), w.riga(QStringLiteral("SELECT COALESCE(MAX(CODICE), 0) + 1 FROM TIPICARTONI"), {})->at(0).v},
                                    {QStringLiteral("BARCODE"), t("C12")},
                                    {QStringLiteral("TAGLIAOPERATIVA"), t("M")}});

    // The users' scanner and history folders beside the company archive,
    // with two scanned pictures waiting for each user.
    QString archivio = ditta.databaseName;
    const int duepunti = int(archivio.indexOf(QLatin1Char(':')));
    if (duepunti > 1) archivio = archivio.mid(duepunti + 1);
    const QString radice = QFileInfo(archivio).absolutePath() + QStringLiteral("/percorsi/");
    if (cartellaBase(w, radice, "SCANNER", "scanner"))
        for (int utente : {1, 2, 3}) {
            const QString c = radice + QStringLiteral("scanner/utente%1/").arg(utente);
            disegna(c + QStringLiteral("scansione1.png"), QColor(30, 110, 60), QStringLiteral("Scansione PNG"), "PNG");
            disegna(c + QStringLiteral("scansione2.jpg"), QColor(120, 40, 40), QStringLiteral("Scansione JPG"), "JPG");
        }
    cartellaBase(w, radice, "STORICOIMMDOC", "storico");

    // A watermark picture and its settings for every user.
    const QString filigrane = QFileInfo(archivio).absolutePath() + QStringLiteral("/watermark/");
    if (!QFileInfo::exists(filigrane + QStringLiteral("filigrana.png"))) {
        QDir().mkpath(filigrane);
        disegna(filigrane + QStringLiteral("filigrana.png"), QColor(), QStringLiteral("DEMO"), "PNG", true);
    }
    for (int utente : {1, 2, 3}) {
        impostazione(w, utente, "WatermarkPercorso", filigrane);
        impostazione(w, utente, "WatermarkImmagine", QStringLiteral("filigrana.png"));
        impostazione(w, utente, "WatermarkQualita", QStringLiteral("90"));
    }

    // The first two net price lists highlighted for every article, the
    // second also for the wooden ones.
    if (!w.riga(QStringLiteral("SELECT 1 FROM NETTIINEVIDENZA"), {})) {
        const QStringList liste = w.colonna(QStringLiteral("SELECT FIRST 2 ID FROM LISTSC ORDER BY ID"), {});
        if (!liste.isEmpty()) w.inserisci("NETTIINEVIDENZA", {{QStringLiteral("LISTINO"), liste[0].toInt()}});
        if (liste.size() > 1)
            w.inserisci("NETTIINEVIDENZA", {{QStringLiteral("LISTINO"), liste[1].toInt()}, {QStringLiteral("CLASSIFICAZIONE1"), t("LEGNO")}});
    }
    tr.commit();
}

} // namespace warfdemo
