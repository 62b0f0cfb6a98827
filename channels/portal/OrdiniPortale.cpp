#include "channels/portal/OrdiniPortale.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include "documents/core/editor/ChiamataVelmoElab.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "parties/dm/DMCliForF.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

const char* const kFileErrori = "OrdiniPortale.sql";

QString apici(QString s) { return s.replace(QLatin1Char('\''), QStringLiteral("´")); }

QString testo(const plat::Statement& st, int i) { return st.field(i).isNull() ? QString() : st.field(i).asString().trimmed(); }

// The first row of a bound selection as texts; empty when it has none.
QStringList riga(TTabXForm& ctx, const QString& sql, const ParametriSql& parametri)
{
    ctx.IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
    ImpostaIstruzione(st, sql, parametri);
    st.execQuery();
    QStringList r;
    if (!st.eof())
        for (int i = 0; i < st.fieldCount(); ++i) r << testo(st, i);
    st.close();
    return r;
}

qint64 conta(TTabXForm& ctx, const QString& sql, const ParametriSql& parametri)
{
    const QStringList r = riga(ctx, sql, parametri);
    return r.isEmpty() ? 0 : r.front().toLongLong();
}

void avviso(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK); }

} // namespace

TOrdiniPortaleForm::TOrdiniPortaleForm(QWidget* owner, TTabXForm** contesto)
    : QDialog(owner),
      contesto_(contesto),
      documenti_(std::make_unique<TDataModuleLert>(contesto)),
      clienti_(std::make_unique<TDataModuleCliForF>(contesto))
{
    inizializza();
}

TOrdiniPortaleForm::~TOrdiniPortaleForm() = default;

void TOrdiniPortaleForm::inizializza()
{
    TTabXForm& ctx = **contesto_;
    setWindowTitle(QStringLiteral("Gestione Ordini Portale - Utente: ") + ctx.GetNomeUser() + QStringLiteral(" - Ditta: ") +
                   ctx.Ditta);
    QString linea = ctx.ValoreTabX(QStringLiteral("RiceviWebLinea"), true);
    if (linea.isEmpty()) linea = ctx.ValoreTabX(QStringLiteral("WEBLINEAORDINI"), true);
    const QStringList m =
        riga(ctx, QStringLiteral("SELECT FIRST 1 MAGAZZINO FROM LINEEORDINI WHERE LINEA = :L"), {{QStringLiteral("L"), linea}});
    MagazzinoFinestra = m.isEmpty() || m.front().isEmpty() ? QStringLiteral("1") : m.front();
    ModalitaStore = ctx.ValoreTabX(QStringLiteral("WEBMODALITASTOREORDINI"), true) == QLatin1String("1");
    LineaB = ctx.ValoreTabX(QStringLiteral("WEBLINEABORDINI"), true);
    TipoDocB = ctx.ValoreTabX(QStringLiteral("WEBTIPOBORDINI"), true);
    if (!LineaB.isEmpty()) {
        const QStringList b = riga(ctx, QStringLiteral("SELECT MAGAZZINOCOLLEGATO FROM LINEE WHERE NOME = :L"),
                                   {{QStringLiteral("L"), LineaB}});
        MagazzinoLineaB = b.isEmpty() ? QString() : b.front();
        if (MagazzinoLineaB.isEmpty() || MagazzinoLineaB == QLatin1String("0"))
            MagazzinoLineaB = ctx.CaricaParametro(QStringLiteral("MagazzinoCorrente")).trimmed();
    }
}

void TOrdiniPortaleForm::CalcolaLineeOrdini(const QString& magazzino, const QString& natura, const QString& idSimulazione,
                                            const QString& lineaOrigine, QString& tipoDoc, QString& linea)
{
    TTabXForm& ctx = **contesto_;
    tipoDoc.clear();
    linea.clear();
    bool ok = false;
    const int mag = (magazzino.trimmed().isEmpty() ? QStringLiteral("1") : magazzino.trimmed()).toInt(&ok);
    if (!ok) return;
    const ParametriSql pm{{QStringLiteral("MAG"), mag}};
    const QString senzaOrigine = QStringLiteral(" AND COALESCE(LINEAORIGINE, '') = ''");
    auto unica = [&](const QString& condizione) {
        if (conta(ctx, QStringLiteral("SELECT COUNT(*) FROM LINEEORDINI WHERE MAGAZZINO = :MAG") + condizione, pm) != 1)
            return;
        const QStringList r =
            riga(ctx, QStringLiteral("SELECT TIPODOC, LINEA FROM LINEEORDINI WHERE MAGAZZINO = :MAG") + condizione, pm);
        tipoDoc = r.value(0);
        linea = r.value(1);
    };
    if (!natura.trimmed().isEmpty()) {
        QString origine = lineaOrigine.trimmed();
        if (origine.isEmpty()) {
            const qint64 simulazione = idSimulazione.trimmed().toLongLong(&ok);
            if (!ok) return;
            origine = riga(ctx, QStringLiteral("SELECT LINEASIMULAZIONE FROM SIMULAEVASIONIAT WHERE ID = :ID"),
                           {{QStringLiteral("ID"), simulazione}})
                          .value(0);
            if (origine.isEmpty()) return;
        }
        const QStringList r = riga(ctx, QStringLiteral("SELECT FIRST 1 TIPODOC, LINEA FROM LINEEORDINI WHERE MAGAZZINO = "
                                                       ":MAG AND LINEAORIGINE = :ORIG"),
                                   {{QStringLiteral("MAG"), mag}, {QStringLiteral("ORIG"), origine}});
        if (!r.isEmpty()) {
            tipoDoc = r.value(0);
            linea = r.value(1);
            return;
        }
        unica(senzaOrigine);
        return;
    }
    const QStringList r = riga(ctx, QStringLiteral("SELECT FIRST 1 TIPODOC, LINEA FROM LINEEORDINI WHERE MAGAZZINO = :MAG") +
                                        senzaOrigine,
                               pm);
    if (!r.isEmpty()) {
        tipoDoc = r.value(0);
        linea = r.value(1);
        return;
    }
    unica(QString());
}

QString TOrdiniPortaleForm::cartellaErrori() const
{
    const QString c = (*contesto_)->CaricaParametro(QStringLiteral("Directory bin")).trimmed();
    return c.isEmpty() ? c : QDir::cleanPath(c) + QLatin1Char('/');
}

void TOrdiniPortaleForm::erroreStatement(const char* cosa, const QString& idSessione) const
{
    avviso(QStringLiteral("Errore interno durante ") + QString::fromUtf8(cosa) + QStringLiteral(" ID ") + idSessione +
           QStringLiteral(" proveninente dal portale. Controllare il file ") + cartellaErrori() +
           QString::fromLatin1(kFileErrori));
}

bool TOrdiniPortaleForm::ConfermaOrdineFunc(const QString& idSessione, const QString& magazzino,
                                            const QString& codiceCliente, const QString& ordineEsterno,
                                            const QString& documentoCliente, const QString& dataDocumentoCliente,
                                            const QString& natura, const QString& rifOrigine,
                                            const QString& lineaOrigine)
{
    TTabXForm& ctx = **contesto_;
    IdOrdineGenerato.clear();
    AppendLog(QStringLiteral("ConfermaOrdineFunc ") + idSessione + QLatin1Char(' ') + magazzino + QLatin1Char(' ') +
              codiceCliente + QLatin1Char(' ') + ordineEsterno);
    const QString mag = magazzino.trimmed().isEmpty() ? QStringLiteral("1") : magazzino.trimmed();
    QString linea, tipo;
    if (Modo == ModoLinea::Standard) {
        CalcolaLineeOrdini(mag, natura, rifOrigine, lineaOrigine, tipo, linea);
        if (linea.isEmpty() || tipo.isEmpty()) {
            avviso(QStringLiteral("Errore: Linea documento e/o Tipo documento non trovati per il magazzino ") + mag);
            return false;
        }
    } else {
        if (LineaB.isEmpty() || TipoDocB.isEmpty()) {
            avviso(QStringLiteral("Errore: Linea documento e/o Tipo documento non configurati nella sezione \"Parametri "
                                  "Ordini Web\" delle impostazioni"));
            return false;
        }
        if (MagazzinoLineaB != mag) {
            avviso(QStringLiteral("La linea ") + LineaB + QStringLiteral(" fa riferimento al magazzino ") + MagazzinoLineaB +
                   QStringLiteral(", mentre l'ordine selezionato fa riferimento al magazzino ") + mag);
            return false;
        }
        linea = LineaB;
        tipo = TipoDocB;
    }
    AppendLog(QStringLiteral("ConfermaOrdineFunc 2 ") + linea + QLatin1Char(' ') + tipo);

    // What comes from outside is checked before anything is written.
    bool ok = false;
    const qint64 sessione = idSessione.trimmed().toLongLong(&ok);
    if (!ok) {
        avviso(QStringLiteral("Errore: sessione del portale non valida: ") + idSessione);
        return false;
    }
    QVariant numeroEsterno;
    if (!ModalitaStore && !ordineEsterno.trimmed().isEmpty()) {
        numeroEsterno = ordineEsterno.trimmed().toLongLong(&ok);
        if (!ok) {
            avviso(QStringLiteral("Inserire un Codice ORDINE SAP numerico da associare all'ordine!"));
            return false;
        }
    }
    QDate dataCliente;
    if (!dataDocumentoCliente.trimmed().isEmpty()) {
        dataCliente = QDate::fromString(dataDocumentoCliente.trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
        if (!dataCliente.isValid()) dataCliente = QDate::fromString(dataDocumentoCliente.trimmed().left(10), Qt::ISODate);
        if (!dataCliente.isValid()) {
            avviso(QStringLiteral("Attenzione: data non valida\r") + dataDocumentoCliente);
            return false;
        }
    }

    try {
        QString codIva;
        if (ModalitaStore) {
            codIva = riga(ctx, QStringLiteral("SELECT CODIVAABITUALE FROM CLIENTI WHERE CODICE = :C"),
                          {{QStringLiteral("C"), codiceCliente}})
                         .value(0);
            if (codIva.isEmpty()) {
                avviso(QStringLiteral("Errore: Cliente ") + codiceCliente + QStringLiteral(" senza un codice iva abituale impostato"));
                return false;
            }
        }
        AppendLog(QStringLiteral("ConfermaOrdineFunc 3 ") + codIva);

        struct Sessione {
            QVariant agente, dataOra, numero, note, pagamento, info3;
        } s;
        {
            ctx.IBTransaction1.startIfNeeded();
            plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
            ImpostaIstruzione(st,
                              QStringLiteral("SELECT IDAGENTE, DATAORAORDINE, NUMEROORDINE, NOTEORDINE, CODICEPAGAMENTO, INFO3 "
                                             "FROM P_ORDINI WHERE IDSESSIONE = :ID"),
                              {{QStringLiteral("ID"), sessione}});
            st.execQuery();
            if (!st.eof()) {
                int i = 0;
                for (QVariant* v : {&s.agente, &s.dataOra, &s.numero, &s.note, &s.pagamento, &s.info3}) *v = st.field(i++).v;
            }
            st.close();
        }
        AppendLog(QStringLiteral("ConfermaOrdineFunc 4"));

        // The header, its rows and the session's status go together: a
        // failure anywhere leaves no order behind and the session waiting.
        TTenutaNumerazione tenuta(*documenti_, TTenutaNumerazione::Fine::Sempre);
        TAmbitoScrittura ambito(ctx.IBDatabase1, ctx.IBTransaction1, QString::fromLatin1(kFileErrori), cartellaErrori());
        int nuovo = 0;
        try {
            documenti_->InsertOrdC(ctx.IBTransaction1, linea, QDate::currentDate(), tipo, nuovo);
        } catch (const std::exception& e) {
            const auto* db = dynamic_cast<const plat::DbError*>(&e);
            avviso(QStringLiteral("Errore interno: impossibile inserire un nuovo record\r\n\r\n") +
                   (db ? db->text() : QString::fromUtf8(e.what())));
            return false;
        }

        QStringList campi{QStringLiteral("CODICECLIENTE = :CLI")};
        ParametriSql par{{QStringLiteral("CLI"), codiceCliente}, {QStringLiteral("ID"), nuovo}};
        auto imposta = [&](const char* colonna, const QVariant& v) {
            const QString c = QString::fromLatin1(colonna);
            campi << c + QStringLiteral(" = :") + c;
            par.push_back({c, v});
        };
        auto pieno = [](const QVariant& v) { return !v.isNull() && !v.toString().trimmed().isEmpty(); };
        if (!numeroEsterno.isNull()) imposta("INFO1", numeroEsterno);
        if (!documentoCliente.trimmed().isEmpty()) imposta("NUMEROORDINECLI", apici(documentoCliente.trimmed()));
        if (dataCliente.isValid()) imposta("DATAORDINECLI", dataCliente);
        if (pieno(s.agente)) imposta("AGENTE", s.agente.toString().trimmed());
        if (pieno(s.dataOra)) imposta("RIFDATAWEB", s.dataOra);
        imposta("RIFIDWEB", QString::number(sessione));
        if (pieno(s.numero)) {
            const qint64 n = s.numero.toString().trimmed().toLongLong(&ok);
            if (ok) imposta("RIFNUMWEB", n);
        }
        if (pieno(s.note)) imposta("NOTE", apici(s.note.toString()));
        if (pieno(s.pagamento)) imposta("CODICEPAGAMENTO", s.pagamento.toString().trimmed());
        if (pieno(s.info3)) imposta("INFO3", apici(s.info3.toString().trimmed()));
        try {
            ambito.Esegui(QStringLiteral("UPDATE ORDC SET ") + campi.join(QStringLiteral(", ")) +
                              QStringLiteral(" WHERE ID = :ID"),
                          par);
        } catch (const ErroreScrittura&) {
            erroreStatement("l'inserimento dell'ordine", idSessione);
            return false;
        }
        AppendLog(QStringLiteral("ConfermaOrdineFunc 5 ") + QString::number(nuovo));

        struct Riga {
            QString codice, estensione, descrizione, udm, barcode, cartone, serialeCartone, cartoneAssegnato;
            QVariant quantita, prezzo;
        };
        std::vector<Riga> righe;
        {
            plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
            ImpostaIstruzione(st,
                              QStringLiteral("SELECT A.CODICE, A.ESTENSIONE, A.DESCRIZIONE1, A.UDM, S.CODICEBARCODE, "
                                             "S.CODICECARTONE, S.SERIALECARTONE, S.SERIALECARTONEASSEGNATO, S.QUANTITA, "
                                             "S.PREZZOUNITARIO FROM P_STOINSCAR S JOIN ANASERMAG M ON M.CODICEBARCODE = "
                                             "S.CODICEBARCODE JOIN ANAMAG A ON A.CODICE = M.CODICEARTICOLO AND "
                                             "COALESCE(A.ESTENSIONE, '') = COALESCE(M.ESTENSIONECODICE, '') WHERE "
                                             "S.IDSESSIONE = :ID AND S.STATUS = 1 ORDER BY S.IDINSERIMENTO"),
                              {{QStringLiteral("ID"), sessione}});
            st.execQuery();
            while (!st.eof()) {
                Riga r{testo(st, 0), testo(st, 1), testo(st, 2), testo(st, 3), testo(st, 4),
                       testo(st, 5), testo(st, 6), testo(st, 7), st.field(8).v, st.field(9).v};
                righe.push_back(std::move(r));
                st.next();
            }
            st.close();
        }
        plat::Statement stRiga(&ctx.IBDatabase1, &ctx.IBTransaction1);
        const QString sqlRiga = QStringLiteral(
            "INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, UDM, "
            "QUANTITAINCIFRE, SERIALE, PREZZOUNITARIO, IMPORTO, CODIVA, CODICECARTONE, SERIALECARTONE, "
            "SERIALECARTONEASSEGNATO) VALUES (:ID, :NR, :COD, :EST, :DESCR, :UDM, :Q, :SER, :PREZZO, :IMPORTO, :IVA, "
            ":CART, :SERCART, :CARTASS)");
        auto nulla = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(apici(t)); };
        int nriga = 0;
        for (const Riga& r : righe) {
            const double q = r.quantita.isNull() ? 0.0 : r.quantita.toDouble();
            const double prezzo = r.prezzo.isNull() ? 0.0 : r.prezzo.toDouble();
            const bool conPrezzo = !r.prezzo.isNull() && prezzo != 0;
            try {
                ambito.Esegui(stRiga, sqlRiga,
                              {{QStringLiteral("ID"), nuovo},
                               {QStringLiteral("NR"), ++nriga},
                               {QStringLiteral("COD"), r.codice},
                               {QStringLiteral("EST"), r.estensione.isEmpty() ? QVariant() : QVariant(r.estensione)},
                               {QStringLiteral("DESCR"), apici(r.descrizione)},
                               {QStringLiteral("UDM"), nulla(r.udm)},
                               {QStringLiteral("Q"), q},
                               {QStringLiteral("SER"), apici(r.barcode)},
                               {QStringLiteral("PREZZO"), conPrezzo ? QVariant(prezzo) : QVariant()},
                               {QStringLiteral("IMPORTO"),
                                conPrezzo ? QVariant(double(documenti_->ImportoRigaOrdC(prezzo, q, 0, 0, 0))) : QVariant()},
                               {QStringLiteral("IVA"), ModalitaStore ? QVariant(codIva) : QVariant()},
                               {QStringLiteral("CART"), nulla(r.cartone)},
                               {QStringLiteral("SERCART"), nulla(r.serialeCartone)},
                               {QStringLiteral("CARTASS"), nulla(r.cartoneAssegnato)}});
            } catch (const ErroreScrittura&) {
                erroreStatement("l'inserimento righe dell'ordine", idSessione);
                return false;
            }
        }
        try {
            ambito.Esegui(QStringLiteral("UPDATE P_ORDINI SET STATUS = 'AUTORIZZATO', RIFIDORDCONFERMA = :ORD WHERE "
                                         "IDSESSIONE = :ID"),
                          {{QStringLiteral("ORD"), nuovo}, {QStringLiteral("ID"), sessione}});
        } catch (const ErroreScrittura&) {
            erroreStatement("l'inserimento dell'ordine", idSessione);
            return false;
        }
        ambito.Conferma();
        IdOrdineGenerato = QString::number(nuovo);
        LineaOrdini = linea;
        TipoDocOrdini = tipo;
        return true;
    } catch (const std::exception& e) {
        // A failed read: nothing was written.
        const auto* db = dynamic_cast<const plat::DbError*>(&e);
        avviso(QStringLiteral("Errore interno durante l'inserimento dell'ordine ID ") + idSessione + QStringLiteral("\r") +
               (db ? db->text() : QString::fromUtf8(e.what())));
        return false;
    }
}

void TOrdiniPortaleForm::ImpegnaOrd(const QString& idOrdine)
{
    const int utente = (*contesto_)->GetNumUser();
    const int ordine = int(idOrdine.toLongLong());
    ChiamaVelmoElab("AnteImpegnoArticoliOrdC", QStringLiteral("l'impegno di magazzino"), [&](void* f) {
        reinterpret_cast<int32_t (*)(int32_t, int32_t, int32_t)>(f)(utente, ordine, 1);
    });
}

bool TOrdiniPortaleForm::AnnullaOrdine(const QString& idSessione)
{
    TTabXForm& ctx = **contesto_;
    const QString sql = QStringLiteral("UPDATE P_ORDINI SET STATUS = 'ANNULLATO' WHERE IDSESSIONE = :ID");
    const ParametriSql par{{QStringLiteral("ID"), idSessione.trimmed().toLongLong()}};
    try {
        ctx.IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
        ImpostaIstruzione(st, sql, par);
        st.execQuery();
        st.close();
        return true;
    } catch (const std::exception&) {
        SalvaErroreSql(sql, par, cartellaErrori(), QString::fromLatin1(kFileErrori));
        erroreStatement("l'annullamento dell'ordine", idSessione);
        return false;
    }
}

void TOrdiniPortaleForm::AppendLog(const QString& testo)
{
    QFile f(QDir((*contesto_)->CartellaProgramma).filePath(QStringLiteral("logOrdiniPortale.txt")));
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream out(&f);
    const QDateTime ora = QDateTime::currentDateTime();
    out << ora.toString(QStringLiteral("dd/MM/yyyy")) << ' ' << ora.toString(QStringLiteral("hh:mm:ss")) << "  " << testo
        << '\n';
}

} // namespace warf
