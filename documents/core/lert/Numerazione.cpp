// Numbering of documents on their line: the number of a new header from
// the highest number of the line's earlier documents (of the year, or of
// the latest date), or from a generator.
#include <QElapsedTimer>
#include <QThread>

#include "documents/core/data/SchemaDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/IstruzioneAlPrimoUso.h"
#include "framework/db/Schema.h"
#include "framework/db/Semafori.h"
#include "platform/db/Database.h"

namespace warf {

// How one numbering operation applies the common rule.
struct TDataModuleLert::Variante {
    const char* tabella;
    bool minimo4;          // fewer than four digits count as four
    bool unoConZero;       // zero digits: every number is "1" + suffix
    bool soloNumerati;     // headers without a number are left out
    bool ripartenza;       // a highest number that is not a number restarts at 1
    bool generatoreLinea;  // the line may give its numbers from a generator of its own
};

namespace {

constexpr int kMaxNumero = 12;

struct Linea {
    int cifre = 4;
    QString suffisso;
    bool dataPiuRecente = false;
    bool generatore = false;
    QString nomeGeneratore;
};

int cifreIniziali(const QString& s)
{
    int i = 0;
    while (i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) ++i;
    return i;
}

// Digits only (no sign, no blanks), as a whole number.
bool intero(const QString& s, qint64& v)
{
    if (s.isEmpty() || s.size() > 18 || cifreIniziali(s) != s.size()) return false;
    bool ok = false;
    v = s.toLongLong(&ok);
    return ok;
}

QString taglia(const QString& s) { return s.left(kMaxNumero); }

// The numbering's statements, each prepared once for the module (by its
// text) and run in the transaction given.
struct Lettura {
    TIstruzioniPerTesto& istruzioni;
    plat::Transaction& tr;

    plat::Statement& apri(const QString& sql, const ParametriSql& p)
    {
        plat::Statement& s = IstruzionePerTesto(istruzioni, *tr.database(), tr, sql);
        ImpostaIstruzione(s, sql, p);
        s.execQuery();
        return s;
    }
};

// Reads the first row of the statement; false when none.
bool primaRiga(Lettura& q, const QString& sql, const ParametriSql& p, QVariant& valore)
{
    plat::Statement& s = q.apri(sql, p);
    const bool c = !s.eof();
    if (c) valore = s.field(0).isNull() ? QVariant() : s.field(0).v;
    s.close();
    return c;
}

// The numbering columns of the line; defaults for a line not in LINEE.
Linea leggiLinea(Lettura& q, const QString& nome)
{
    Linea l;
    plat::Statement& s = q.apri(QStringLiteral("SELECT NCIFRENUMDOC, ESTENSIONENUMERAZIONE, INCREMENTONUMDOCDATAPIUREC, "
                                               "ABILITANUMERATORE, NOMENUMERATORE FROM LINEE WHERE NOME = :NOME"),
                                {{QStringLiteral("NOME"), nome}});
    if (!s.eof()) {
        if (!s.field(0).asString().trimmed().isEmpty()) {
            // A negative count is no count; more digits than a number holds
            // are as many as it holds.
            const qint64 n = s.field(0).asInt64();
            l.cifre = n < 0 ? 4 : int(qMin<qint64>(n, kMaxNumero));
        }
        l.suffisso = s.field(1).asString();
        l.dataPiuRecente = !s.field(2).isNull() && s.field(2).asInt64() == 1;
        l.generatore = s.field(3).asString() == QLatin1String("1");
        l.nomeGeneratore = s.field(4).asString().trimmed();
    }
    s.close();
    return l;
}

// The FROM and WHERE of the line's documents of its latest date (of the
// headers without a date when none has one). `condizione` restricts the
// headers counted, the latest date included.
QString ultimaData(Lettura& q, const QString& tabella, const QString& linea, const QString& condizione, ParametriSql& p)
{
    const QString f = QStringLiteral(" FROM ") + tabella + QStringLiteral(" WHERE LINEA = :LINEA") + condizione;
    p = {{QStringLiteral("LINEA"), linea}};
    QVariant ultima;
    primaRiga(q, QStringLiteral("SELECT MAX(DATADOCUMENTO)") + f, p, ultima);
    if (ultima.isNull()) return f + QStringLiteral(" AND DATADOCUMENTO IS NULL");
    p.push_back({QStringLiteral("DATA"), ultima.toDate()});
    return f + QStringLiteral(" AND DATADOCUMENTO = :DATA");
}

// What the numbering reads of the line's earlier documents.
struct Precedenti {
    bool documenti = false;  // there are some
    QVariant alto;           // the highest number in text order (null: none has one)
    // Of the numbers whose leading digits run past the digit count (100 on
    // a two-digit line, 10000 after 9999), which sort below the shorter ones
    // as texts: the highest value of all their leading digits and what
    // follows them (-1: none).
    qint64 valore = -1;
    QString coda;

    void conta(const QString& n, int cifre)
    {
        const int k = cifreIniziali(n);
        qint64 x = 0;
        if (k > cifre && intero(n.left(k), x) && x > valore) {
            valore = x;
            coda = n.mid(k);
        }
    }
};

// The documents of the line's latest date: read whole (one day's headers).
Precedenti precedentiUltimaData(Lettura& q, const QString& tabella, const QString& linea, const QString& condizione,
                                int cifre)
{
    Precedenti r;
    ParametriSql p;
    const QString f = ultimaData(q, tabella, linea, condizione, p);
    r.documenti = primaRiga(q, QStringLiteral("SELECT FIRST 1 NDOCUMENTO") + f + QStringLiteral(" ORDER BY NDOCUMENTO DESC NULLS LAST"),
                            p, r.alto);
    if (!r.documenti || cifre < 0) return r;
    p.push_back({QStringLiteral("MODELLO"), QStringLiteral("[0-9]{%1}%").arg(cifre + 1)});
    plat::Statement& st = q.apri(QStringLiteral("SELECT NDOCUMENTO") + f + QStringLiteral(" AND NDOCUMENTO SIMILAR TO :MODELLO"), p);
    for (; !st.eof(); st.next()) r.conta(st.field(0).asString(), cifre);
    st.close();
    return r;
}

// The documents of the line's year, by the numbering keys of the headers:
// a few index reads however many documents the year holds. Without
// `soloNumerati` a year whose headers have no number counts as documents.
Precedenti precedentiAnno(Lettura& q, const QString& tabella, const QString& linea, int anno, bool soloNumerati,
                          int cifre)
{
    Precedenti r;
    const QString prefisso = PrefissoNumeroAnno(linea, anno);
    const QString numero = EspressioneNumeroAnno();
    r.documenti = primaRiga(q,
                            QStringLiteral("SELECT FIRST 1 NDOCUMENTO FROM ") + tabella + QStringLiteral(" WHERE ") + numero +
                                QStringLiteral(" STARTING WITH :PREFISSO ORDER BY ") + numero + QStringLiteral(" DESC"),
                            {{QStringLiteral("PREFISSO"), prefisso}}, r.alto);
    if (!r.documenti) {
        QVariant uno;
        r.documenti = !soloNumerati &&
                      primaRiga(q,
                                QStringLiteral("SELECT FIRST 1 1 FROM ") + tabella +
                                    QStringLiteral(" WHERE LINEA = :LINEA AND DATADOCUMENTO BETWEEN :DAL AND :AL"),
                                {{QStringLiteral("LINEA"), linea},
                                 {QStringLiteral("DAL"), QDate(anno, 1, 1)},
                                 {QStringLiteral("AL"), QDate(anno, 12, 31)}},
                                uno);
        return r;
    }
    if (cifre < 0) return r;
    // The longest runs of leading digits first, the highest of each length
    // at its top: a run that does not start with 0 beats every shorter one.
    const QString chiave = EspressioneCifreAnno();
    const QString sql = QStringLiteral("SELECT FIRST 1 NDOCUMENTO FROM ") + tabella + QStringLiteral(" WHERE ") + chiave +
                        QStringLiteral(" >= :DA AND ") + chiave + QStringLiteral(" < :A ORDER BY ") + chiave +
                        QStringLiteral(" DESC");
    const QString da = prefisso + CifreNumeroAnno(cifre + 1);
    for (int limite = 99; limite > cifre + 1;) {
        QVariant n;
        if (!primaRiga(q, sql, {{QStringLiteral("DA"), da}, {QStringLiteral("A"), prefisso + CifreNumeroAnno(limite)}}, n) ||
            n.isNull())
            break;
        const QString s = n.toString();
        r.conta(s, cifre);
        const int k = cifreIniziali(s);
        if (!s.startsWith(QLatin1Char('0')) || k >= limite) break;
        limite = k;
    }
    return r;
}

} // namespace

void TDataModuleLert::prenotaLinea(const QString& tabella, const QString& linea)
{
    const QString nome = (QStringLiteral("NUMDOC_") + tabella + QLatin1Char('_') + linea).left(30);
    if (semaforo_ && semaforo_->Occupato() && lineaTenuta_ == nome) return;
    TTabXForm* ctx = Contesto();
    if (!semaforo_) semaforo_ = std::make_unique<TSemaforiSituazioni>(nullptr, &ctx->IBDatabase1, qint16(ctx->GetNumUser()));
    if (!tabelleSemafori_) {
        QString messaggio;
        if (!semaforo_->CreaTabelle(messaggio)) throw plat::DbError(messaggio);
        tabelleSemafori_ = true;
    }
    QElapsedTimer attesa;
    attesa.start();
    for (;;) {
        if (semaforo_->Occupa(nome, linea.left(30))) {
            lineaTenuta_ = nome;
            return;
        }
        if (attesa.elapsed() >= AttesaNumerazioneMs) break;
        QThread::msleep(100);
    }
    lineaTenuta_.clear();
    throw plat::DbError(QStringLiteral("Attenzione: un altro utente sta numerando un documento della linea %1.\r\n"
                                       "Nessun documento è stato creato: riprovare fra qualche istante.")
                            .arg(linea));
}

void TDataModuleLert::LiberaNumerazione()
{
    if (semaforo_ && semaforo_->Occupato()) semaforo_->Libera();
    lineaTenuta_.clear();
}

QString TDataModuleLert::numera(const Variante& v, const QString& linea, const QDate& data)
{
    if (!data.isValid()) throw plat::DbError(QStringLiteral("Attenzione: data del documento non valida"));
    const QString tabella = checkedIdentifier(QString::fromLatin1(v.tabella));
    // The line is held before the snapshot is taken, so that the snapshot
    // sees the header of whoever held it before.
    prenotaLinea(tabella, linea);
    // Read in the caller's transaction when one is given (its own headers
    // not yet committed count), else on a fresh snapshot.
    Lettura q{istruzioni_, letturaNumerazione_ ? *letturaNumerazione_ : Transazione2};
    auto riparti = [this] {
        if (!letturaNumerazione_) Transazione2.restart();
    };
    try {
        riparti();
        Linea l = leggiLinea(q, linea);
        QVariant riga;
        if (v.minimo4 && l.cifre < 4) l.cifre = 4;
        if (l.cifre == 0 && v.unoConZero) return taglia(QStringLiteral("1") + l.suffisso);

        if (v.generatoreLinea && l.generatore && !l.nomeGeneratore.isEmpty()) {
            // Never reset: the numbers go on across the years.
            const QString gen = checkedIdentifier(l.nomeGeneratore);
            primaRiga(q, QStringLiteral("SELECT GEN_ID(") + gen + QStringLiteral(", 1) FROM RDB$DATABASE"), {},
                      riga);
            const QString numero = taglia(FormattaConZeri(riga.toLongLong(), l.cifre) + l.suffisso);
            // A generator set back (by hand, or by a restore) gives numbers
            // the line already used: refused, never stored twice.
            QVariant gia;
            const QString chiave = EspressioneNumeroAnno();
            if (primaRiga(q,
                          QStringLiteral("SELECT FIRST 1 ID FROM ") + tabella + QStringLiteral(" WHERE ") + chiave +
                              QStringLiteral(" = :CHIAVE"),
                          {{QStringLiteral("CHIAVE"), PrefissoNumeroAnno(linea, data.year()) + numero}}, gia))
                throw plat::DbError(QStringLiteral("Attenzione: il numeratore %1 della linea %2 ha dato il numero %3, "
                                                   "che la linea ha già usato nel %4.\r\nNessun numero è stato "
                                                   "assegnato: far correggere il valore del numeratore.")
                                        .arg(l.nomeGeneratore, linea, numero)
                                        .arg(data.year()));
            return numero;
        }

        // The snapshot taken after the hold, above, is the one the line
        // was read on: no other holder can have committed since.
        const Precedenti prec =
            l.dataPiuRecente
                ? precedentiUltimaData(q, tabella, linea, v.soloNumerati ? QStringLiteral(" AND NDOCUMENTO IS NOT NULL") : QString(),
                                       l.cifre)
                : precedentiAnno(q, tabella, linea, data.year(), v.soloNumerati, l.cifre);
        if (!prec.documenti) return taglia(FormattaConZeri(1, l.cifre) + l.suffisso);
        const QString h = prec.alto.isNull() ? QString() : prec.alto.toString();
        qint64 valore = prec.valore;
        QString coda = prec.coda;
        qint64 primi = 0;
        if (intero(h.left(l.cifre), primi)) {
            if (primi > valore) {
                valore = primi;
                coda = h.mid(l.cifre);
            }
        } else if (valore < 0) {
            if (v.ripartenza) return taglia(FormattaConZeri(1, l.cifre) + l.suffisso);
            throw plat::DbError(QStringLiteral("Errore nella numerazione della linea %1: il numero più alto "
                                               "\"%2\" non inizia con %3 cifre e non può essere incrementato")
                                    .arg(linea, h)
                                    .arg(l.cifre));
        }
        return taglia(FormattaConZeri(valore + 1, l.cifre) + (l.suffisso.isEmpty() ? coda : l.suffisso));
    } catch (...) {
        for (const auto& st : istruzioni_) st->close();
        throw;
    }
}

QString TDataModuleLert::NumeroDocumentoDDT(const QString& linea, const QDate& data)
{
    static const Variante v{"DDT", false, true, true, false, true};
    return numera(v, linea, data);
}

QString TDataModuleLert::NumeroDocumentoDDTCar(const QString& linea, const QDate& data)
{
    static const Variante v{"DDTCAR", false, true, false, true, false};
    return numera(v, linea, data);
}

QString TDataModuleLert::NumeroDocumentoFatture(const QString& linea, const QDate& data)
{
    static const Variante v{"FATTURE", true, false, false, false, false};
    return numera(v, linea, data);
}

QString TDataModuleLert::NumeroDocumentoFattureCar(const QString& linea, const QDate& data)
{
    static const Variante v{"FATTURECAR", false, true, false, true, false};
    return numera(v, linea, data);
}

QString TDataModuleLert::NumeroDocumentoOrdF(const QString& linea, const QDate& data)
{
    static const Variante v{"ORDF", true, false, false, false, false};
    return numera(v, linea, data);
}

QString TDataModuleLert::NumeroDocumentoOrdC(const QString& linea, const QDate& data)
{
    static const Variante v{"ORDC", true, false, false, false, false};
    return numera(v, linea, data);
}

QString TDataModuleLert::NumeroDocumentoCorrisp(const QString& linea, const QDate& data)
{
    static const Variante v{"CORRISP", true, false, false, false, false};
    return numera(v, linea, data);
}

QString TDataModuleLert::NumeroDocumentoLisPrel(const QString& linea, const QDate& data)
{
    if (!data.isValid()) throw plat::DbError(QStringLiteral("Attenzione: data del documento non valida"));
    prenotaLinea(QStringLiteral("DDT"), linea);
    Lettura q{istruzioni_, Transazione2};
    try {
        Transazione2.restart();
        const Linea l = leggiLinea(q, linea);
        const int cifre = qMax(4, l.cifre);
        // The number itself comes from the generator shared by every line,
        // taken before the earlier notes are read.
        QVariant valore;
        primaRiga(q, QStringLiteral("SELECT GEN_ID(NDOCUMENTODDTCOUNTER, 1) FROM RDB$DATABASE"), {}, valore);
        const QString numero = FormattaConZeri(valore.toLongLong(), cifre);
        if (!l.suffisso.isEmpty()) return taglia(numero + l.suffisso);

        // Without a suffix of the line the tail of the highest number follows.
        Transazione2.restart();
        const Precedenti prec = l.dataPiuRecente ? precedentiUltimaData(q, QStringLiteral("DDT"), linea, QString(), -1)
                                                 : precedentiAnno(q, QStringLiteral("DDT"), linea, data.year(), true, -1);
        QString coda;
        if (!prec.alto.isNull()) {
            const QString h = prec.alto.toString();
            coda = h.mid(qMax(cifre, cifreIniziali(h)));
        }
        return taglia(numero + coda);
    } catch (...) {
        for (const auto& st : istruzioni_) st->close();
        throw;
    }
}

} // namespace warf
