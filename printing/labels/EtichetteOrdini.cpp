/*
 * Prints raw labels for customer and supplier orders and builds the dialog controls that go with
 * them. StampaEtichettaOrdine drives a print: it resolves the printer, finds the template, reads
 * the order through valoriEtichetta, fills the placeholders and sends the same text once per copy.
 * The label kind selects the template, the placeholders, the help text and the query, so a new
 * kind touches them all. Values and placeholders are matched by position alone. A step that fails
 * shows its message and ends the print with false.
 */
#include "printing/labels/EtichetteOrdini.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "documents/core/lert/DMLert.h"
#include "documents/core/lista/PaginaLista.h"
#include "framework/context/TabXForm.h"
#include "framework/print/label/StampaTermica.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/db/Statement.h"
#include "platform/files/Files.h"

namespace warf {

namespace {

constexpr int kColonne = 20;
constexpr int kCaratteri = 60;

// A line ends after one of these, not before it: a hyphen is still printed at the end of its line,
// while a blank there is trimmed later by pulita.
bool interruzione(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('-') || c == QLatin1Char('.'); }

// Blanks and control characters off both ends.
QString pulita(const QString& t)
{
    // For a text of blanks only, a runs up to b and the result is empty; the b > a test keeps the
    // length from going negative.
    qsizetype a = 0, b = t.size();
    auto via = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; };
    while (a < b && via(t.at(a))) ++a;
    while (b > a && via(t.at(b - 1))) --b;
    return t.mid(a, b - a);
}

} // namespace

QString SuUnaRiga(const QString& testo)
{
    QString t = testo;
    // The pair has to go first: replaced one by one, its CR and LF would leave two blanks between
    // the words instead of one.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

QStringList RigheNoteEtichetta(const QString& note)
{
    // The cut comes before the wrapping, so line ends and blanks that are trimmed later still use
    // up part of the 60 characters.
    const QString s = note.left(kCaratteri);
    QStringList righe;
    qsizetype inizio = 0;
    const qsizetype n = s.size();
    // Each pass takes one line and moves inizio to prossimo, which is beyond inizio in every case,
    // so the loop ends.
    while (inizio < n) {
        qsizetype ultima = -1;   // the last break character of the line
        // Starts afresh on each line, as ultima does: a quote left open on one line does not hold
        // back the breaks of the next.
        QChar virgolette;        // the quote the line is inside, if any
        qsizetype fine = n, prossimo = n;
        for (qsizetype i = inizio; i < n; ++i) {
            const QChar c = s.at(i);
            // Tested before the width and the quotes, so a CR LF ends the line even inside quotes.
            // Its two characters belong to neither line; a lone CR or LF does not end a line.
            if (c == QLatin1Char('\r') && i + 1 < n && s.at(i + 1) == QLatin1Char('\n')) {
                fine = i;
                prossimo = i + 2;
                break;
            }
            // In "CONSEGNA URGENTE ENTRO LUNEDI" the 21st character is reached at i = 20 with
            // ultima = 16, so the line is "CONSEGNA URGENTE " and the next starts at 17 with
            // "ENTRO". With no break character so far the line grows on until one turns up.
            if (i - inizio + 1 > kColonne && ultima >= 0) {
                fine = prossimo = ultima + 1;
                break;
            }
            // Only the character that opened the quote closes it, and an apostrophe opens one too.
            // Until then no break point is recorded.
            if (!virgolette.isNull()) {
                if (c == virgolette) virgolette = QChar();
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                virgolette = c;
            } else if (interruzione(c)) {
                ultima = i;
            }
        }
        righe << s.mid(inizio, fine - inizio);
        inizio = prossimo;
    }
    QStringList tre;
    // Lines after the third are dropped and missing ones filled in, so there is one value for each
    // of the three note placeholders.
    for (int k = 0; k < 3; ++k) tre << (k < righe.size() ? pulita(righe.at(k)) : QString());
    return tre;
}

// The placeholders are written out by hand in these texts, so a change in
// SegnapostoEtichettaOrdine has to be repeated here.
QString AiutoEtichettaOrdine(TEtichettaOrdine tipo)
{
    QStringList l;
    switch (tipo) {
    case TEtichettaOrdine::QRCliente:
    case TEtichettaOrdine::QRFornitore: {
        const bool cliente = tipo == TEtichettaOrdine::QRCliente;
        l << (cliente ? QStringLiteral("La stampa fa uso del report ETICORDCLI.TXT") : QStringLiteral("La stampa fa uso del report ETICORDFOR.TXT"))
          << QString() << QStringLiteral("Le variabili riconosciute sono:") << QStringLiteral("- <SERDOC>")
          << QStringLiteral("- <NUMDOC> numero documento") << QStringLiteral("- <DATADOC> data documento formato GG/MM/AAAA")
          << (cliente ? QStringLiteral("- <CODCLI> codice cliente") : QStringLiteral("- <CODFOR> codice fornitore"))
          << (cliente ? QStringLiteral("- <RAGSOCCLI> ragione sociale cliente 1 riga")
                      : QStringLiteral("- <RAGSOCFOR> ragione sociale fornitore 1 riga"));
        break;
    }
    case TEtichettaOrdine::NoteCliente:
        l << QStringLiteral("La stampa fa uso del report ETICNOTEORDCLI.TXT") << QString() << QStringLiteral("Le variabili riconosciute sono:")
          << QStringLiteral("- <NOTE1>") << QStringLiteral("- <NOTE2>") << QStringLiteral("- <NOTE3>")
          << QStringLiteral("Vengono considerati i primi 60 caratteri delle note, con split su 3 righe da max. 20 caratteri");
        break;
    }
    return l.join(QLatin1Char('\n'));
}

QString ModelloEtichettaOrdine(TEtichettaOrdine tipo)
{
    switch (tipo) {
    case TEtichettaOrdine::QRCliente: return QStringLiteral("ETICORDCLI.TXT");
    case TEtichettaOrdine::QRFornitore: return QStringLiteral("ETICORDFOR.TXT");
    case TEtichettaOrdine::NoteCliente: break;
    }
    return QStringLiteral("ETICNOTEORDCLI.TXT");
}

// The order is shared with valoriEtichetta, which returns its values in the same sequence; moving
// an entry here alone would print values in the wrong places.
QStringList SegnapostoEtichettaOrdine(TEtichettaOrdine tipo)
{
    switch (tipo) {
    case TEtichettaOrdine::QRCliente:
        return {QStringLiteral("<SERDOC>"), QStringLiteral("<NUMDOC>"), QStringLiteral("<DATADOC>"), QStringLiteral("<CODCLI>"),
                QStringLiteral("<RAGSOCCLI>")};
    case TEtichettaOrdine::QRFornitore:
        return {QStringLiteral("<SERDOC>"), QStringLiteral("<NUMDOC>"), QStringLiteral("<DATADOC>"), QStringLiteral("<CODFOR>"),
                QStringLiteral("<RAGSOCFOR>")};
    case TEtichettaOrdine::NoteCliente: break;
    }
    return {QStringLiteral("<NOTE1>"), QStringLiteral("<NOTE2>"), QStringLiteral("<NOTE3>")};
}

namespace {

// The order's values in the order of its placeholders; empty after the
// message that says why there are none.
QStringList valoriEtichetta(TTabXForm* ctx, TEtichettaOrdine tipo, qint64 id)
{
    const bool fornitore = tipo == TEtichettaOrdine::QRFornitore;
    plat::Transaction tr(&ctx->IBDatabase1);
    // With rec_version a row being changed elsewhere is read in its last committed version.
    // Nothing is written, so a rollback is enough to end the transaction.
    tr.params = {QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    tr.start();
    plat::Statement st(&ctx->IBDatabase1, &tr);
    // Both queries return the same columns in the same positions, so the reads below serve either.
    // The LEFT JOIN keeps an order whose party has no master record.
    st.setSql(fornitore ? QStringLiteral("SELECT A.SERDOC, A.DATADOCUMENTO, A.NDOCUMENTO, A.CODICECLIENTE, A.LINEA, A.NOTE, S.RAGSOC "
                                         "FROM ORDF A LEFT JOIN FORNITO S ON S.CODICE = A.CODICECLIENTE WHERE A.ID = :ID")
                        : QStringLiteral("SELECT A.SERDOC, A.DATADOCUMENTO, A.NDOCUMENTO, A.CODICECLIENTE, A.LINEA, A.NOTE, S.RAGSOC "
                                         "FROM ORDC A LEFT JOIN CLIENTI S ON S.CODICE = A.CODICECLIENTE WHERE A.ID = :ID"));
    st.setParam(QStringLiteral("ID"), id);
    st.execQuery();
    if (st.eof()) {
        st.close();
        tr.rollback();
        Avviso(QStringLiteral("Documento ID %1 non trovato in archivio").arg(id));
        return {};
    }
    const QString serDoc = st.field(0).asString().trimmed();
    const QDate data = st.field(1).v.toDate();
    const QString numero = st.field(2).asString().trimmed(), codice = st.field(3).asString().trimmed();
    const QString linea = st.field(4).asString().trimmed(), note = st.field(5).asString();
    const QString ragSoc = st.field(6).asString().trimmed();
    // The values are in locals by now, so the transaction ends before the checks that may show a
    // message.
    st.close();
    tr.rollback();
    if (tipo == TEtichettaOrdine::NoteCliente) {
        if (note.left(60).isEmpty()) {
            Avviso(QStringLiteral("Documento senza NOTE"));
            return {};
        }
        return RigheNoteEtichetta(note);
    }
    const QString errore = ControlloSerDoc(serDoc, linea, id);
    if (!errore.isEmpty()) {
        Avviso(errore);
        return {};
    }
    // The number comes before the date here, unlike in the SELECT. Five entries are returned even
    // when some are empty, so an empty list can only mean failure to the caller.
    return {serDoc, numero, data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString(), codice, SuUnaRiga(ragSoc)};
}

// The template in the program's report folder, whatever the case of the
// folder and of the file (an installation may hold "Report" and "report"
// side by side); empty when there is none.
QString modelloEtichetta(const QString& bin, const QString& nome)
{
    // Folders come sorted by name and the search goes on when one lacks the template; if several
    // hold it, the first wins. The path is joined directly, so bin must end with a separator.
    for (const QString& cartella : QDir(bin).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (cartella.compare(QLatin1String("report"), Qt::CaseInsensitive) != 0) continue;
        const QString f = plat::findInFolder(bin + cartella, nome);
        if (!f.isEmpty() && plat::fileExists(f)) return f;
    }
    return QString();
}

} // namespace

TEtichetteRawOrdine AggiungiEtichetteRawOrdine(QWidget* padre, QGridLayout* layout, bool conNote)
{
    TEtichetteRawOrdine e;
    int r = layout->rowCount();
    // Fills the two pointers it is given and places the pair in column 0 of row r. It does not
    // advance r, because the copies box still has to go beside the first pair.
    auto riga = [&](QPushButton*& stampa, QPushButton*& aiuto, const QString& testo) {
        stampa = new QPushButton(testo, padre);
        aiuto = new QPushButton(QStringLiteral("?"), padre);
        aiuto->setMaximumWidth(30);
        auto* h = new QHBoxLayout;
        h->addWidget(stampa);
        h->addWidget(aiuto);
        layout->addLayout(h, r, 0);
    };
    riga(e.Stampa, e.Aiuto, QStringLiteral("Stampa QRcode"));
    e.Copie = new QSpinBox(padre);
    e.Copie->setRange(1, 999);
    auto* copie = new QHBoxLayout;
    copie->addWidget(new QLabel(QStringLiteral("N° ripetizioni"), padre));
    copie->addWidget(e.Copie);
    layout->addLayout(copie, r++, 1);
    if (conNote) {
        riga(e.StampaNote, e.AiutoNote, QStringLiteral("Stampa Etic note"));
        ++r;
    }
    // With 4 rows already there, the QR row is 4, the notes row 5 and this box 6, or 5 without
    // notes. StampaNote and AiutoNote stay null without conNote, so callers must test them before
    // use.
    e.Clipboard = new QCheckBox(
        QStringLiteral("Copia su clipboard l'ultimo script inviato alla stampante (opzione per gli addetti alle personalizzazioni)"), padre);
    layout->addWidget(e.Clipboard, r, 0, 1, 2);
    return e;
}

bool StampaEtichettaOrdine(TDataModuleLert* dm, TEtichettaOrdine tipo, qint64 id, int copie, bool clipboard)
{
    TTabXForm* ctx = dm->Contesto();
    const QString stampante = dm->ValoreTabX(QStringLiteral("StampanteEtichetteArt"), true).trimmed();
    if (stampante.isEmpty()) {
        Avviso(QStringLiteral("Stampante non configurata (stampante etichette articoli)"));
        return false;
    }
    const QString bin = plat::withTrailingSeparator(plat::toLocalPath(ctx->GetV(QStringLiteral("BinDir"))));
    // Used in the messages only; the file opened is percorso, whose folder and name may differ in
    // case.
    const QString atteso = bin + QStringLiteral("report/") + ModelloEtichettaOrdine(tipo);
    const QString percorso = modelloEtichetta(bin, ModelloEtichettaOrdine(tipo));
    if (percorso.isEmpty()) {
        Avviso(QStringLiteral("Report %1 non trovato").arg(atteso));
        return false;
    }
    const QStringList valori = valoriEtichetta(ctx, tipo, id);
    if (valori.isEmpty()) return false;

    TStampaTermica t;
    t.Stampante = stampante;
    t.CopiaSuClipboard = clipboard;
    if (!t.CaricaModello(percorso, true)) {
        Avviso(QStringLiteral("Report %1 non trovato").arg(atteso));
        return false;
    }
    const QStringList segnaposto = SegnapostoEtichettaOrdine(tipo);
    // The template is filled once, before the loop, and each copy sends that same text.
    for (int i = 0; i < segnaposto.size(); ++i) t.Sostituisci(segnaposto.at(i), valori.value(i));
    // One job per label; the text goes whole, however long.
    for (int k = 0; k < qMax(copie, 1); ++k) {
        // A failure stops the remaining copies, but jobs already sent are not taken back: false
        // does not mean that nothing was printed.
        QString errore;
        if (!t.Stampa(errore)) {
            Avviso(QStringLiteral("Impossibile stampare l'etichetta su %1: %2").arg(stampante.section(QLatin1Char(','), 0, 0), errore));
            return false;
        }
    }
    Informazione(QStringLiteral("Stampa effettuata"));
    return true;
}

} // namespace warf
