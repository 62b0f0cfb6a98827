#include "platform/ui/DataSource.h"

#include "platform/ui/Messages.h"

namespace plat {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::DataSource(Dataset* ds, QObject* parent) : QObject(parent) { setDataSet(ds); }

void DataSource::setDataSet(Dataset* ds)
{
    if (ds_ == ds) return;
    for (const auto& c : conns_) disconnect(c);
    conns_.clear();
    ds_ = ds;
    connectDataset();
    emit dataSetChanged();
    if (enabled_) {
        emit stateChanged();
        emit dataChanged(-1);
    }
}

void DataSource::connectDataset()
{
    if (!ds_) return;
    Dataset* ds = ds_.data();
    conns_ << connect(ds, &Dataset::afterScroll, this, [this] {
        if (!enabled_) return;
        emit scrolled();
        emit dataChanged(-1);
    });
    conns_ << connect(ds, &Dataset::stateChanged, this, [this] {
        if (!enabled_) return;
        emit stateChanged();
        emit dataChanged(-1);
    });
    conns_ << connect(ds, &Dataset::fieldChanged, this, [this](int col) {
        if (enabled_) emit dataChanged(col);
    });
    conns_ << connect(ds, &Dataset::aboutToPost, this, [this] { updateRecord(); });
    conns_ << connect(ds, &Dataset::dataReset, this, [this] {
        if (enabled_) emit dataChanged(-1);
    });
    conns_ << connect(ds, &Dataset::rowChanged, this, [this](int row) {
        if (enabled_ && ds_ && row == ds_->recNo()) emit dataChanged(-1);
    });
    conns_ << connect(ds, &QObject::destroyed, this, [this] {
        for (const auto& c : conns_) disconnect(c);
        conns_.clear();
        emit dataSetChanged();
        if (enabled_) {
            emit stateChanged();
            emit dataChanged(-1);
        }
    });
}

void DataSource::setEnabled(bool e)
{
    if (enabled_ == e) return;
    enabled_ = e;
    emit stateChanged();
    emit dataChanged(-1);
}

void DataSource::setAutoEdit(bool a)
{
    if (autoEdit_ == a) return;
    autoEdit_ = a;
    // Controls recompute whether they accept input.
    if (enabled_) emit stateChanged();
}

Dataset::State DataSource::state() const
{
    if (!ds_ || !enabled_) return Dataset::Inactive;
    return ds_->state();
}

bool DataSource::edit()
{
    if (!active()) return false;
    if (ds_->isEditing()) return true;
    if (!autoEdit_) return false;
    try {
        ds_->edit();
    } catch (const Abort&) {
        return false;
    } catch (const DatasetError& e) {
        messageDlg(e.text(), MsgType::Error, mbOK);
        return false;
    } catch (const std::exception& e) {
        messageDlg(QString::fromUtf8(e.what()), MsgType::Error, mbOK);
        return false;
    }
    return ds_ && ds_->isEditing();
}

} // namespace plat
