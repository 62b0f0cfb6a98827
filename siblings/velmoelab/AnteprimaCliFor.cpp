// The library's preview of the customers (suppliers) with pending orders,
// from which the transport-note editor starts a new note, and of those with
// notes not invoiced yet, from which the invoice editor fills a new
// invoice: the parties whose order movements still have a quantity to
// deliver (ordered minus delivered minus cancelled above zero; for back
// orders only the movements with a back-order quantity), or whose notes
// are not invoiced, are listed, the user picks one and the library writes
// its code, with its address as destination, into the document's header.
// The invoice editor starts a new invoice from the parties with pending
// orders the same way. Each answers 1 when a party was chosen and written,
// 0 otherwise.
#include <cstdint>

#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "siblings/velmoelab/ContestoVelmo.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// What differs between the customer and the supplier side, between
// pending orders and pending notes, and between the documents the party
// goes into.
struct Lato {
    bool Fornitori;
    const char* ColonnaParte;       // party column of the order movements and of the notes
    const char* TabellaParti;       // register of the parties
    const char* TabellaDocumento;   // the header the party goes into
    const char* ColonnaDocumento;   // its party column
    // The notes not invoiced yet ("DDT", "DDTCAR"); none: the order movements.
    const char* TabellaBolle;
    // How the document is named in the preview's title.
    const char* NomeDocumento;
    // How the chosen party is written into the header.
    bool (warf::TDataModuleVelmoElab::*Scrivi)(const QString&, const QString&);
    bool Bolle() const { return TabellaBolle != nullptr; }
};

using M = warf::TDataModuleVelmoElab;
const Lato kClienti{false, "CODICECLIENTE", "CLIENTI", "DDT", "CODICECLIENTE", nullptr, "del DDT", &M::ImpostaCliConDDTC};
const Lato kFornitori{true, "CODICEFORNITORE", "FORNITO", "DDTCAR", "CODICEFORNITORE", nullptr, "del DDT di carico",
                      &M::ImpostaFornConDDTF};
const Lato kClientiFattura{false, "CODICECLIENTE", "CLIENTI", "FATTURE", "CODICECLIENTE", "DDT", "della fattura",
                           &M::ImpostaCliConFATTC};
const Lato kFornitoriFattura{true, "CODICEFORNITORE", "FORNITO", "FATTURECAR", "CODICEFORNITORE", "DDTCAR",
                             "della fattura di carico", &M::ImpostaCliConFATTF};
// Pending orders into an invoice.
const Lato kClientiOrdiniFattura{false, "CODICECLIENTE", "CLIENTI", "FATTURE", "CODICECLIENTE", nullptr, "della fattura",
                                 &M::ImpostaCliConFTC};
const Lato kFornitoriOrdiniFattura{true, "CODICEFORNITORE", "FORNITO", "FATTURECAR", "CODICEFORNITORE", nullptr,
                                   "della fattura di carico", &M::ImpostaFornConFTF};

// What the preview is of, as its texts say it.
QString inSospeso(const Lato& lato, bool back)
{
    if (lato.Bolle()) return S(" con bolle in sospeso");
    return back ? S(" con back order in sospeso") : S(" con ordini in sospeso");
}

struct Parte {
    QString Codice, RagioneSociale;
    int Righe = 0;
    double Residuo = 0;
    // Pending notes: the date of the newest one.
    QString Ultima;
};

// The parties a grouping statement lists: CODICE, RAGSOC and RIGHE, then
// RESIDUO (pending orders) or ULTIMA (pending notes).
std::vector<Parte> leggiParti(warf::TTabXForm& ctx, const QString& sql)
{
    ctx.IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
    st.setSql(sql);
    st.execQuery();
    const bool bolle = st.fieldIndex(S("ULTIMA")) >= 0;
    std::vector<Parte> parti;
    for (; !st.eof(); st.next()) {
        Parte p;
        p.Codice = st.fieldByName(S("CODICE")).asString().trimmed();
        p.RagioneSociale = st.fieldByName(S("RAGSOC")).asString().trimmed();
        p.Righe = int(st.fieldByName(S("RIGHE")).asInt64());
        if (bolle) {
            const plat::Value ultima = st.fieldByName(S("ULTIMA"));
            if (!ultima.isNull()) p.Ultima = ultima.asDate().toString(S("dd/MM/yyyy"));
        } else {
            p.Residuo = double(st.fieldByName(S("RESIDUO")).asFloat());
        }
        parti.push_back(p);
    }
    st.close();
    return parti;
}

// The parties with pending order movements, by name.
std::vector<Parte> partiConOrdini(warf::TTabXForm& ctx, const Lato& lato, bool back)
{
    const QString residuo =
        S("COALESCE(M.QUANTITAORDINATA, 0) - COALESCE(M.QUANTITAEVASA, 0) - COALESCE(M.QUANTITAANNULLATA, 0)");
    const QString parte = S("M.") + S(lato.ColonnaParte);
    QString sql = S("SELECT ") + parte + S(" AS CODICE, MAX(P.RAGSOC) AS RAGSOC, COUNT(*) AS RIGHE, SUM(") + residuo +
                  S(") AS RESIDUO\nFROM MOVORD M LEFT JOIN ") + S(lato.TabellaParti) + S(" P ON P.CODICE = ") + parte +
                  S("\nWHERE ") + parte + S(" IS NOT NULL AND ") + parte + S(" <> '' AND ") + residuo + S(" > 0");
    if (back) sql += S(" AND COALESCE(M.BACKORD, 0) <> 0");
    sql += S("\nGROUP BY ") + parte + S("\nORDER BY 2, 1");
    return leggiParti(ctx, sql);
}

// The parties with notes not invoiced yet, by name: how many notes, and
// the newest one's date.
std::vector<Parte> partiConBolle(warf::TTabXForm& ctx, const Lato& lato)
{
    const QString parte = S("N.") + S(lato.ColonnaParte);
    return leggiParti(ctx, S("SELECT ") + parte + S(" AS CODICE, MAX(P.RAGSOC) AS RAGSOC, COUNT(*) AS RIGHE, "
                                                   "MAX(N.DATADOCUMENTO) AS ULTIMA\nFROM ") +
                               S(lato.TabellaBolle) + S(" N LEFT JOIN ") + S(lato.TabellaParti) + S(" P ON P.CODICE = ") +
                               parte + S("\nWHERE ") + parte + S(" IS NOT NULL AND ") + parte +
                               S(" <> '' AND COALESCE(N.FATTURATO, 0) = 0\nGROUP BY ") + parte + S("\nORDER BY 2, 1"));
}

QString parteDelDocumento(warf::TTabXForm& ctx, const Lato& lato, qint64 id)
{
    plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
    st.setSql(S("SELECT ") + S(lato.ColonnaDocumento) + S(" FROM ") + S(lato.TabellaDocumento) + S(" WHERE ID = :ID"));
    st.setParam(S("ID"), id);
    st.execQuery();
    const QString codice = st.eof() || st.field(0).isNull() ? QString() : st.field(0).asString().trimmed();
    st.close();
    return codice;
}

// The preview: one party a row; Ok (Enter, a double click) chooses the
// selected one, Cancel (Escape) or closing the window chooses none.
class TAnteprimaCliForForm : public plat::Dialog {
public:
    TAnteprimaCliForForm(const Lato& lato, bool back, const std::vector<Parte>& parti, const QString& corrente)
    {
        setObjectName(S("AnteprimaCliForForm"));
        const QString chi = lato.Fornitori ? S("Fornitori") : S("Clienti");
        setCaption(chi + inSospeso(lato, back));
        auto* l = new QVBoxLayout(this);
        const QString documento = S(lato.NomeDocumento);
        auto* titolo = new QLabel((lato.Fornitori ? S("Selezionare il fornitore ") : S("Selezionare il cliente ")) + documento,
                                  this);
        l->addWidget(titolo);
        Griglia = new QTableWidget(int(parti.size()), 4, this);
        Griglia->setObjectName(S("GridCliFor"));
        if (lato.Bolle())
            Griglia->setHorizontalHeaderLabels({S("Codice"), S("Ragione sociale"), S("DDT in sospeso"), S("Ultimo DDT")});
        else
            Griglia->setHorizontalHeaderLabels({S("Codice"), S("Ragione sociale"), S("Righe in sospeso"), S("Q.tà da evadere")});
        Griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
        Griglia->setSelectionMode(QAbstractItemView::SingleSelection);
        Griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
        Griglia->verticalHeader()->hide();
        Griglia->horizontalHeader()->setStretchLastSection(true);
        int selezionata = 0;
        for (int r = 0; r < int(parti.size()); ++r) {
            const Parte& p = parti[size_t(r)];
            const QStringList valori{p.Codice, p.RagioneSociale, QString::number(p.Righe),
                                     lato.Bolle() ? p.Ultima : plat::floatToStr(p.Residuo)};
            for (int c = 0; c < valori.size(); ++c) {
                auto* cella = new QTableWidgetItem(valori[c]);
                if (c >= 2) cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                Griglia->setItem(r, c, cella);
            }
            if (p.Codice == corrente) selezionata = r;
        }
        Griglia->resizeColumnsToContents();
        Griglia->setColumnWidth(1, std::max(Griglia->columnWidth(1), 260));
        l->addWidget(Griglia, 1);
        if (!parti.empty()) Griglia->selectRow(selezionata);
        QPushButton *ok = nullptr, *annulla = nullptr;
        l->addLayout(plat::RigaConfermaAnnulla(this, ok, annulla));
        ok->setObjectName(S("ButtonOk"));
        annulla->setObjectName(S("ButtonCancel"));
        QObject::connect(ok, &QPushButton::clicked, this, [this] { conferma(); });
        QObject::connect(Griglia, &QTableWidget::cellDoubleClicked, this, [this](int, int) { conferma(); });
        resize(640, 360);
        setCentredOnScreen(true);
        Griglia->setFocus();
    }
    // The code of the party chosen; empty when none was.
    QString Scelta;
    QTableWidget* Griglia = nullptr;

private:
    void conferma()
    {
        const int r = Griglia->currentRow();
        if (r < 0 || !Griglia->item(r, 0)) return;
        Scelta = Griglia->item(r, 0)->text();
        accept();
    }
};

int32_t anteprima(int32_t utente, int32_t id, const Lato& lato, bool back)
{
    const QString cosa = (lato.Fornitori ? S("durante l'anteprima dei fornitori") : S("durante l'anteprima dei clienti")) +
                         inSospeso(lato, back);
    return velmoelab::ConContestoVelmo(utente, cosa, 0, [&](warf::TDataModuleVelmoElab& m) {
        warf::TTabXForm& ctx = *m.Contesto();
        const std::vector<Parte> parti = lato.Bolle() ? partiConBolle(ctx, lato) : partiConOrdini(ctx, lato, back);
        if (parti.empty()) {
            const QString chi = lato.Fornitori ? S("Nessun fornitore") : S("Nessun cliente");
            plat::messageDlg(chi + inSospeso(lato, back), plat::MsgType::Information, plat::mbOK);
            return 0;
        }
        QString scelta;
        {
            TAnteprimaCliForForm f(lato, back, parti, parteDelDocumento(ctx, lato, id));
            if (f.showModal() != plat::mrOk) return 0;
            scelta = f.Scelta;
        }
        if (scelta.isEmpty()) return 0;
        const QString documento = QString::number(id);
        return (m.*lato.Scrivi)(documento, scelta) ? 1 : 0;
    });
}

} // namespace

VELMO_ESPORTA int32_t AnteCliConDDTC(int32_t utente, int32_t idDDT) { return anteprima(utente, idDDT, kClienti, false); }

VELMO_ESPORTA int32_t AnteCliConDDTCBack(int32_t utente, int32_t idDDT) { return anteprima(utente, idDDT, kClienti, true); }

VELMO_ESPORTA int32_t AnteFornConDDTF(int32_t utente, int32_t idDDTCar)
{
    return anteprima(utente, idDDTCar, kFornitori, false);
}

VELMO_ESPORTA int32_t AnteFornConDDTFBack(int32_t utente, int32_t idDDTCar)
{
    return anteprima(utente, idDDTCar, kFornitori, true);
}

VELMO_ESPORTA int32_t AnteCliConFATTC(int32_t utente, int32_t idFattura)
{
    return anteprima(utente, idFattura, kClientiFattura, false);
}

VELMO_ESPORTA int32_t AnteCliConFATTF(int32_t utente, int32_t idFatturaCar)
{
    return anteprima(utente, idFatturaCar, kFornitoriFattura, false);
}

VELMO_ESPORTA int32_t AnteCliConFTC(int32_t utente, int32_t idFattura)
{
    return anteprima(utente, idFattura, kClientiOrdiniFattura, false);
}

VELMO_ESPORTA int32_t AnteCliConFTCBack(int32_t utente, int32_t idFattura)
{
    return anteprima(utente, idFattura, kClientiOrdiniFattura, true);
}

VELMO_ESPORTA int32_t AnteFornConFTF(int32_t utente, int32_t idFatturaCar)
{
    return anteprima(utente, idFatturaCar, kFornitoriOrdiniFattura, false);
}

VELMO_ESPORTA int32_t AnteFornConFTFBack(int32_t utente, int32_t idFatturaCar)
{
    return anteprima(utente, idFatturaCar, kFornitoriOrdiniFattura, true);
}
