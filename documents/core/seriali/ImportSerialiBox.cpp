/*
 * Turns a text file of serials and cartons into accepted rows and a list of refusals. ImportaFile
 * splits a line into its two fields, puts them to queries, and appends what passes to righe_,
 * which later lines are compared against, and to Righe, which the caller reads. After the last
 * line the accepted rows are grouped by carton and each group goes to TVerDistCartone. The queries
 * share one transaction, and five of them are kept by slot number in istruzioni_. Nothing is
 * emptied between calls, so a second import continues the numbering and treats the serials of the
 * first as used.
 */
#include "documents/core/seriali/ImportSerialiBox.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

#include "documents/core/lert/DMLert.h"
#include "documents/core/seriali/CodiceCartone.h"
#include "documents/core/seriali/VerDistCartone.h"
#include "framework/context/TabXForm.h"
#include "framework/db/StrutturaDB.h"
#include "framework/util/ErroreIO.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"

namespace warf {

namespace {

const QString kVirgolette = QStringLiteral("\"");

QString tra(const QString& testo) { return kVirgolette + testo + kVirgolette; }

// The file's lines as 8-bit text (the western code page of the scanners
// and suppliers' programs); CR LF, LF and CR all end a line.
QStringList righeFile(const QString& nomeFile)
{
    QFile f(nomeFile);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroreIO(QStringLiteral("Impossibile aprire il file %1: %2").arg(nomeFile, f.errorString()));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw ErroreIO(QStringLiteral("Impossibile leggere il file %1: %2").arg(nomeFile, f.errorString()));
    // Qt may be built without this code page; Latin-1 then stands in, differing only in the bytes
    // 0x80 to 0x9F.
    QStringDecoder cp1252("windows-1252");
    QString testo = cp1252.isValid() ? cp1252.decode(bytes) : QString::fromLatin1(bytes);
    // The pair goes first: if lone CRs were replaced before it, a CR LF would become two breaks
    // and the line numbers in the messages would be wrong.
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (testo.isEmpty()) return {};
    // The last break ends a line and does not start another: "A\nB\n" gives two lines. Only one is
    // removed, so further blank lines at the end remain and are skipped by ImportaFile.
    if (testo.endsWith(QLatin1Char('\n'))) testo.chop(1);
    return testo.split(QLatin1Char('\n'));
}

} // namespace

TDDT_ImportSerialiBox::TDDT_ImportSerialiBox(QObject* owner, TDataModuleLert* moduloDocumenti, const QString& magazzino)
    : QObject(owner), dm_(moduloDocumenti)
{
    TTabXForm* ctx = dm_->Contesto();
    magazzino_ = magazzino.trimmed();
    // The code is kept as text here; ImportaFile is where it must prove to be a number.
    if (magazzino_.isEmpty()) magazzino_ = ctx->CaricaParametro(QStringLiteral("MagazzinoCorrente")).trimmed();
    if (magazzino_.isEmpty()) magazzino_ = QStringLiteral("0");
    tr_ = AvviaTransazioneReadCommitted(ctx->IBDatabase1);
    // The names must match those accetta writes to.
    Righe.addField(QStringLiteral("NRiga"), plat::FieldType::Integer);
    Righe.addField(QStringLiteral("NRigaFile"), plat::FieldType::Integer);
    Righe.addField(QStringLiteral("TipoRiga"), plat::FieldType::Integer);
    Righe.addField(QStringLiteral("SerialeArticolo"), plat::FieldType::Text, 40);
    Righe.addField(QStringLiteral("CodiceCartone"), plat::FieldType::Text, 30);
    Righe.addField(QStringLiteral("SerialeCartone"), plat::FieldType::Text, 30);
    Righe.open();
}

TDDT_ImportSerialiBox::~TDDT_ImportSerialiBox()
{
    // The statements were made on tr_, so they go before it is ended; left to the member
    // destructors they would outlive the forceEnd below.
    for (auto& s : istruzioni_) s.reset();
    if (tr_) tr_->forceEnd();
}

// The statement of slot n, made on first use. The SQL is taken only then: later calls get the kept
// statement whatever text they pass, so a slot number must belong to one text. The close ends a
// cursor that an earlier failure may have left open.
plat::Statement& TDDT_ImportSerialiBox::istruzione(int n, const QString& sql)
{
    auto& s = istruzioni_[n];
    if (!s) {
        TTabXForm* ctx = dm_->Contesto();
        s = std::make_unique<plat::Statement>(&ctx->IBDatabase1, tr_.get());
        s->setSql(sql);
    }
    s->close();
    return *s;
}

void TDDT_ImportSerialiBox::ImportaFile(const QString& nomeFile)
{
    bool ok = false;
    // Checked before the file is opened, so a code such as "A1" raises with no row or message
    // added.
    magazzinoNumero_ = magazzino_.toLongLong(&ok);
    if (!ok)
        throw ErroreIO(QStringLiteral("Il magazzino di riferimento \"%1\" non è un codice numerico").arg(magazzino_));
    const QStringList righe = righeFile(nomeFile);
    for (int i = 0; i < righe.size(); ++i) {
        const int nRigaFile = i + 1;
        const QString& riga = righe[i];
        // "S1;C1" gives S1 and C1, ";C1" an empty serial and C1, "S1" a serial alone; anything
        // after a second separator is ignored.
        const QString campo1 = riga.section(QLatin1Char(';'), 0, 0);
        const QString campo2 = riga.contains(QLatin1Char(';')) ? riga.section(QLatin1Char(';'), 1, 1) : QString();
        const QString inizio = QStringLiteral("Riga %1, ").arg(nRigaFile);
        // Blank lines give no message but still count in nRigaFile, so the numbers agree with what
        // a text editor shows.
        if (campo1.isEmpty() && campo2.isEmpty()) continue;
        // The carton is judged before the serial: when it is refused the line ends here with one
        // message, and its serial is neither checked nor accepted.
        if (!campo2.isEmpty()) {
            const QString motivo = verificaCartone(campo2);
            if (!motivo.isEmpty()) {
                Segnalazioni << inizio + QStringLiteral("Seriale box ") + tra(campo2) + QStringLiteral(": ") + motivo;
                continue;
            }
        }
        if (!campo1.isEmpty()) {
            const QString motivo = verificaSeriale(campo1);
            if (motivo.isEmpty())
                accetta(nRigaFile, campo2.isEmpty() ? 0 : 1, campo1, campo2);
            else
                Segnalazioni << inizio + QStringLiteral("Seriale art. ") + tra(campo1) + QStringLiteral(": ") + motivo;
            continue;
        }
        // A carton alone stands for its serials, each judged by itself. With three serials, one of
        // them already used, two rows and one message result, all with the same file line.
        for (const QString& seriale : serialiDelCartone(campo2)) {
            const QString motivo = verificaSeriale(seriale);
            if (motivo.isEmpty())
                accetta(nRigaFile, 2, seriale, campo2);
            else
                Segnalazioni << inizio + QStringLiteral("Seriale art. ") + tra(seriale) + QStringLiteral(" (ricavato da box ")
                                    + tra(campo2) + QStringLiteral("): ") + motivo;
        }
    }
    // Has to wait for the last line, since the serials of one carton may be spread over the file.
    verificaCartoni();
}

void TDDT_ImportSerialiBox::accetta(int nRigaFile, int tipo, const QString& seriale, const QString& cartone)
{
    // NRiga counts accepted rows, not file lines: it is the size before the append plus one, so it
    // runs 1, 2, 3 without gaps.
    const Riga r{int(righe_.size()) + 1, nRigaFile, tipo, seriale, cartone.isEmpty() ? QString() : CodiceDaSerialeCartone(cartone), cartone};
    righe_.push_back(r);
    Righe.append();
    Righe.fieldByName(QStringLiteral("NRiga")).setValue(r.nRiga);
    Righe.fieldByName(QStringLiteral("NRigaFile")).setValue(r.nRigaFile);
    Righe.fieldByName(QStringLiteral("TipoRiga")).setValue(r.tipo);
    Righe.fieldByName(QStringLiteral("SerialeArticolo")).setValue(r.seriale);
    Righe.fieldByName(QStringLiteral("CodiceCartone")).setValue(r.codiceCartone);
    Righe.fieldByName(QStringLiteral("SerialeCartone")).setValue(r.serialeCartone);
    Righe.post();
}

// Shared by the serial and carton checks. The caller binds the parameters first, and its SELECT
// must give line, number and date in that order. No record gives an empty text, which means no
// objection.
QString TDDT_ImportSerialiBox::presenteInDDTCar(plat::Statement& s)
{
    s.execQuery();
    QString motivo;
    if (!s.eof())
        motivo = QStringLiteral("già presente nel DDT car. ") + s.field(0).asString() + QStringLiteral(" n° ")
                 + s.field(1).asString() + QStringLiteral(" del ")
                 + (s.field(2).isNull() ? QString() : plat::dateToStr(s.field(2).asDate()));
    s.close();
    return motivo;
}

QString TDDT_ImportSerialiBox::verificaSeriale(const QString& seriale)
{
    // Earlier rows of this import come first, as the database knows nothing of them. For type 2
    // the message names the carton, because the serial itself does not appear on that file line.
    for (const Riga& r : righe_)
        if (r.seriale == seriale)
            return r.tipo == 2 ? QStringLiteral("già coinvolto con il box ") + tra(r.serialeCartone)
                                     + QStringLiteral(" alla riga ") + QString::number(r.nRigaFile)
                               : QStringLiteral("già usato alla riga ") + QString::number(r.nRigaFile);

    // The left join keeps a registered serial whose incoming line is missing; such a line, or one
    // without a linked warehouse, counts as the reference warehouse.
    plat::Statement& registro = istruzione(
        0, QStringLiteral("SELECT FIRST 1 A.RIFIDDOCINGRESSO, A.PRESENTE, A.RIFIDDOCUSCITA, "
                          "COALESCE(L.MAGAZZINOCOLLEGATO, :MAGAZZINO) FROM ANASERMAG A "
                          "LEFT JOIN LINEE L ON L.NOME = A.RIFLINEADOCINGRESSO WHERE A.CODICEBARCODE = :SERIALE"));
    registro.setParam(QStringLiteral("MAGAZZINO"), magazzinoNumero_);
    registro.setParam(QStringLiteral("SERIALE"), seriale);
    registro.execQuery();
    const bool registrato = !registro.eof();
    bool conIngresso = false, presente = false, conUscita = false;
    qint64 magazzinoIngresso = magazzinoNumero_;
    if (registrato) {
        conIngresso = !registro.field(0).isNull();
        presente = !registro.field(1).isNull() && registro.field(1).asInt64() == 1;
        conUscita = !registro.field(2).isNull();
        magazzinoIngresso = registro.field(3).isNull() ? magazzinoNumero_ : registro.field(3).asInt64();
    }
    registro.close();

    // A registered serial is refused if a note of the reference warehouse already carries it; here
    // a line without a linked warehouse counts as warehouse 0. The date order makes the message
    // name the earliest note.
    if (registrato) {
        plat::Statement& note = istruzione(
            1, QStringLiteral("SELECT FIRST 1 D.LINEA, D.NDOCUMENTO, D.DATADOCUMENTO FROM RIGHEDDTCAR R "
                              "JOIN DDTCAR D ON D.ID = R.CODICEDOCUMENTO JOIN LINEE L ON L.NOME = D.LINEA "
                              "WHERE R.SERIALE = :SERIALE AND COALESCE(L.MAGAZZINOCOLLEGATO, 0) = :MAGAZZINO "
                              "ORDER BY D.DATADOCUMENTO, D.ID"));
        note.setParam(QStringLiteral("SERIALE"), seriale);
        note.setParam(QStringLiteral("MAGAZZINO"), magazzinoNumero_);
        const QString motivo = presenteInDDTCar(note);
        if (!motivo.isEmpty()) return motivo;
        // With reference warehouse 1 and a serial that came in on 2: still present is refused,
        // gone without an outgoing document is refused, gone with one is accepted, as it may come
        // in again here.
        if (conIngresso && magazzinoIngresso != magazzinoNumero_) {
            if (presente) return QStringLiteral("già caricato su altro magazzino e risulta presente");
            if (!conUscita) return QStringLiteral("già caricato su altro magazzino e non ha rif. doc. uscita");
        }
        return QString();
    }
    // A serial not yet in the registry is accepted only if some supplier order announced it.
    plat::Statement& ordini =
        istruzione(2, QStringLiteral("SELECT FIRST 1 1 FROM RIGHEORDF WHERE SERIALE = :SERIALE"));
    ordini.setParam(QStringLiteral("SERIALE"), seriale);
    ordini.execQuery();
    const bool inOrdine = !ordini.eof();
    ordini.close();
    return inOrdine ? QString() : QStringLiteral("non codificato e non trovato in nessun ord. for.");
}

QString TDDT_ImportSerialiBox::verificaCartone(const QString& cartone)
{
    plat::Statement& ordini =
        istruzione(3, QStringLiteral("SELECT FIRST 1 1 FROM RIGHEORDF WHERE SERIALECARTONE = :CARTONE"));
    ordini.setParam(QStringLiteral("CARTONE"), cartone);
    ordini.execQuery();
    const bool inOrdine = !ordini.eof();
    ordini.close();
    if (!inOrdine) return QStringLiteral("non trovato in nessun ord. for.");
    // A carton comes in once, whatever the warehouse.
    plat::Statement& note = istruzione(
        4, QStringLiteral("SELECT FIRST 1 D.LINEA, D.NDOCUMENTO, D.DATADOCUMENTO FROM RIGHEDDTCAR R "
                          "JOIN DDTCAR D ON D.ID = R.CODICEDOCUMENTO WHERE R.SERIALECARTONE = :CARTONE "
                          "ORDER BY D.DATADOCUMENTO, D.ID"));
    note.setParam(QStringLiteral("CARTONE"), cartone);
    return presenteInDDTCar(note);
}

// Collects the serials before returning, so the caller's loop runs its own queries with no cursor
// open here.
QStringList TDDT_ImportSerialiBox::serialiDelCartone(const QString& cartone)
{
    TTabXForm* ctx = dm_->Contesto();
    plat::Statement s(&ctx->IBDatabase1, tr_.get());
    s.setSql(QStringLiteral("SELECT SERIALE FROM RIGHEORDF WHERE SERIALECARTONE = :CARTONE "
                            "AND SERIALE IS NOT NULL AND SERIALE <> '' ORDER BY NRIGA, CODICEDOCUMENTO"));
    s.setParam(QStringLiteral("CARTONE"), cartone);
    QStringList seriali;
    for (s.execQuery(); !s.eof(); s.next()) seriali << s.field(0).asString();
    s.close();
    return seriali;
}

void TDDT_ImportSerialiBox::verificaCartoni()
{
    if (righe_.empty()) return;
    // Pointers into righe_ stay valid only while nothing is appended to it, so no row may be
    // accepted during this method.
    std::vector<const Riga*> ordine;
    for (const Riga& r : righe_)
        if (!r.serialeCartone.isEmpty()) ordine.push_back(&r);
    // Brings the rows of a carton together: C2, C1, C2 becomes C1, C2, C2. Being stable, it keeps
    // the order of acceptance inside a carton, so the file line reported below is that of its
    // first accepted row.
    std::stable_sort(ordine.begin(), ordine.end(), [](const Riga* a, const Riga* b) {
        return a->serialeCartone < b->serialeCartone;
    });
    TVerDistCartone verifica(nullptr, dm_);
    for (size_t i = 0; i < ordine.size();) {
        const Riga* primo = ordine[i];
        // One checker serves all the groups, so the previous carton's serials are cleared first.
        verifica.Svuota();
        verifica.ImpostaSerialeCartone(primo->serialeCartone);
        size_t j = i;
        for (; j < ordine.size() && ordine[j]->serialeCartone == primo->serialeCartone; ++j)
            verifica.AggiungiSeriale(ordine[j]->seriale);
        // A failed check only adds a message; the carton's rows stay in Righe.
        if (!verifica.Verifica())
            Segnalazioni << QStringLiteral("Mancanza congruità seriali cartoni n° riga ") + QString::number(primo->nRigaFile)
                                + QStringLiteral(" seriale cartone: ") + tra(primo->serialeCartone);
        // The inner loop has passed at least the first row, which equals itself, so the outer loop
        // moves on.
        i = j;
    }
}

} // namespace warf
